#pragma once
// Consecutive chunks of a forward range, computed lazily: each chunk is a sub-range of the
// source, so the source must outlive the view and must not change while chunks are in use.
#include <algorithm>
#include <iterator>
#include <ranges>

template <std::ranges::forward_range V>
requires std::ranges::view<V>
class ChunkView : public std::ranges::view_interface<ChunkView<V>> {
public:
    using Base = std::ranges::iterator_t<V>;
    using Difference = std::ranges::range_difference_t<V>;

    class Iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::ranges::subrange<Base, Base>;
        using difference_type = Difference;

        Iterator() = default;
        Iterator(Base first, std::ranges::sentinel_t<V> last, Difference size)
            : cur_(first), next_(std::ranges::next(first, size, last)), last_(last), size_(size) {}

        value_type operator*() const { return {cur_, next_}; }
        Iterator& operator++() {
            cur_ = next_;
            next_ = std::ranges::next(cur_, size_, last_);
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.cur_ == b.cur_; }
        friend bool operator==(const Iterator& a, std::default_sentinel_t) { return a.cur_ == a.last_; }

    private:
        Base cur_{}, next_{};
        std::ranges::sentinel_t<V> last_{};
        Difference size_ = 1;
    };

    ChunkView() = default;
    // A size below 1 is taken as 1, so every element still appears once.
    ChunkView(V base, Difference size) : base_(std::move(base)), size_(std::max<Difference>(size, 1)) {}

    Iterator begin() { return Iterator(std::ranges::begin(base_), std::ranges::end(base_), size_); }
    std::default_sentinel_t end() const { return std::default_sentinel; }

private:
    V base_{};
    Difference size_ = 1;
};
