#pragma once
// The sims' records of calls are for looking back on, so they keep only the newest: a game that
// runs for hours must not grow with every call.
#include <cstddef>
#include <deque>
#include <utility>

namespace platform::sdk {

// Many races' worth: far more than a test looks back on.
inline constexpr size_t kMaxRecords = 4096;

template <class T>
void keepNewest(std::deque<T>& records, T record) {
    records.push_back(std::move(record));
    if (records.size() > kMaxRecords) records.pop_front();
}

}  // namespace platform::sdk
