#pragma once
// Plain data of the store-review sim.
#include <cstdint>
#include <string_view>

#include "platform/sdk/Result.h"

namespace platform::sdk {

enum class ReviewError { Unavailable, Network, InvalidRequest, Internal };

inline std::string_view toString(ReviewError e) {
    switch (e) {
        case ReviewError::Unavailable:
            return "unavailable";
        case ReviewError::Network:
            return "network";
        case ReviewError::InvalidRequest:
            return "invalidRequest";
        case ReviewError::Internal:
            return "internal";
    }
    return "unknown";
}

// What a successful request hands back; it launches one review flow, once.
struct ReviewInfo {
    uint64_t id = 0;
};

using ReviewInfoResult = Result<ReviewInfo, ReviewError>;
using ReviewLaunchResult = Result<void, ReviewError>;

}  // namespace platform::sdk
