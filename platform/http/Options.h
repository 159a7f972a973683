#pragma once
// Per-request settings of http::get.
#include <cstddef>

#include "engine/core/Lifetime.h"

namespace platform::http {

inline constexpr double kDefaultTimeoutSeconds = 10.0;
inline constexpr size_t kDefaultMaxBodyBytes = size_t{128} << 20;

struct Options {
    // Seconds: wall time for real transfers, the unscaled clock for the fake transport. Zero,
    // negative or NaN means "none given", which is 10 s.
    double timeout = 0;
    // The request is cancelled (no callback) when this ends. Unbound: runs to its end.
    engine::Lifetime lifetime;
    // A larger body fails the request as Network, so a hostile server cannot fill the memory.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

// The time-out actually used for `o`.
double effectiveTimeout(const Options& o);

}  // namespace platform::http
