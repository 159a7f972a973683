#pragma once
// The scripted answers of one SDK operation: a list of entries tried in order. The first entry
// whose unit matches answers the request (an empty unit matches every unit). An entry pushed with
// times = n answers n requests and is then dropped; one pushed with times = 0 answers every
// request that reaches it. When no entry matches, the sim's fixed default answers.
#include <deque>
#include <string>
#include <string_view>

namespace platform::sdk {

template <typename T>
class OutcomeScript {
public:
    void push(T value, int times = 0, std::string unit = {}) {
        entries_.push_back(Entry{std::move(unit), times, std::move(value)});
    }
    // Answers every request from now on, ahead of anything queued.
    void always(T value) {
        entries_.clear();
        push(std::move(value));
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

    T next(std::string_view unit, const T& fallback) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!it->unit.empty() && it->unit != unit) continue;
            T value = it->value;
            if (it->remaining > 0 && --it->remaining == 0) entries_.erase(it);
            return value;
        }
        return fallback;
    }
    T next(const T& fallback) { return next({}, fallback); }

private:
    struct Entry {
        std::string unit;
        int remaining;  // 0: unlimited
        T value;
    };
    std::deque<Entry> entries_;
};

}  // namespace platform::sdk
