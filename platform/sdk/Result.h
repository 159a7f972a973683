#pragma once
// The outcome of an SDK request that can fail: a value (nothing for T = void) or an error.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <variant>

namespace platform::sdk {

namespace detail {
[[noreturn]] inline void resultHasNoValue() {
    std::fprintf(stderr, "sdk: Result::value() read from a failed result\n");
    std::abort();
}
}  // namespace detail

template <typename T, typename E>
class Result {
public:
    static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool ok() const { return v_.index() == 0; }
    // nullptr when failed.
    const T* get() const { return std::get_if<0>(&v_); }
    // Only when ok(); reading a failed result stops the program.
    const T& value() const {
        if (!ok()) detail::resultHasNoValue();
        return std::get<0>(v_);
    }
    std::optional<E> error() const {
        if (ok()) return std::nullopt;
        return std::get<1>(v_);
    }

private:
    template <size_t I, typename V>
    Result(std::in_place_index_t<I> i, V&& v) : v_(i, std::forward<V>(v)) {}
    std::variant<T, E> v_;
};

template <typename E>
class Result<void, E> {
public:
    static Result success() { return Result(std::nullopt); }
    static Result failure(E error) { return Result(std::move(error)); }

    bool ok() const { return !error_.has_value(); }
    const std::optional<E>& error() const { return error_; }

private:
    explicit Result(std::optional<E> e) : error_(std::move(e)) {}
    std::optional<E> error_;
};

}  // namespace platform::sdk
