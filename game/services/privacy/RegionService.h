#pragma once
// The device's country and region, from the geo service once per launch, and their match
// against the region groups of the master table Region.
//
// Geo look-up: GET <geo root>/api/gkeae with a 10-s time-out; the JSON reply carries the country
// under "c" and the region under "r". A failed request (no connection, an HTTP error status, the
// time-out), a reply that is not a JSON object, and a key that is missing or not text all give
// empty codes, so the start-up always goes on. Only cancellation ends the look-up without codes.
//
// Region groups: entries "CC_RR" separated by ",", where "*" in either part matches anything;
// codes are compared exactly. An entry without "_" (an empty one included) matches nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "game/base/Singleton.h"

class RegionService : public Singleton<RegionService> {
public:
    static constexpr double LookUpTimeoutSeconds = 10.0;

    struct RegionPair {
        std::string CountryCode;
        std::string RegionCode;
        bool operator==(const RegionPair&) const = default;
    };

    std::string CountryCode;
    std::string RegionCode;

    // Runs the look-up and stores the two codes. Cancelling the token cancels the request; the
    // codes are then left as they were.
    engine::Task<void> Init(engine::CancelToken cancellationToken);
    engine::Task<RegionPair> GetCurrentRegion(engine::CancelToken cancellationToken);

    // The pairs of the first Region row with that keyword (malformed entries left out).
    std::vector<RegionPair> GetRegionPairs(std::string_view keyword) const;
    bool IsMatchRegion(std::string_view regionKeyword, std::string_view countryCode,
                       std::string_view regionCode) const;

    // The entries of a group text: split at every ",", empty entries kept.
    static std::vector<std::string> GetRegionStrings(std::string_view str);
    // An entry split at "_" into (country part, region part); parts after a second "_" are
    // ignored. Empty when the entry has no "_".
    static std::optional<RegionPair> GetRegionPair(std::string_view str);
    // The codes of a reply body; empty codes for anything unusable.
    static RegionPair ParseReply(std::string_view body);
};
