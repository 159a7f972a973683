/*
 * Asks a geo service for the device's country and region, keeps the two codes, and tests codes
 * against region groups held as text in the Region table. Init awaits GetCurrentRegion, which
 * hands a good reply to ParseReply; IsMatchRegion goes through GetRegionPairs, which cuts a group
 * up with GetRegionStrings and GetRegionPair. The two halves share no data: IsMatchRegion takes
 * the codes as arguments, so a caller passing the stored ones has to let Init finish first.
 */
#include "game/services/privacy/RegionService.h"
#include "platform/json/Json.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/model/DBModel.h"
#include "game/services/config/SdkConfig.h"
#include "platform/http/Http.h"

namespace http = platform::http;

engine::Task<void> RegionService::Init(engine::CancelToken cancellationToken) {
    const RegionPair pair = co_await GetCurrentRegion(cancellationToken);
    // Reached only when the look-up has finished; a failed one yields an empty pair, which
    // replaces the codes stored before.
    CountryCode = pair.CountryCode;
    RegionCode = pair.RegionCode;
}

engine::Task<RegionService::RegionPair> RegionService::GetCurrentRegion(
    engine::CancelToken cancellationToken) {
    const std::string url = SdkConfig::GeoLookUpUrl();
    if (url.empty()) {
        engine::log::warn("region: no geo service address configured; no region codes");
        co_return RegionPair{};
    }
    http::Options options;
    options.timeout = LookUpTimeoutSeconds;
    options.lifetime = cancellationToken.lifetime();
    const http::HttpResult result = co_await http::get(url, options);
    if (!result.ok()) {
        engine::log::warn(std::string("region: geo look-up failed (") + http::resultKindName(result.kind) +
                          "); no region codes");
        co_return RegionPair{};
    }
    co_return ParseReply(result.body);
}

RegionService::RegionPair RegionService::ParseReply(std::string_view body) {
    const std::optional<nlohmann::json> parsed = platform::json::parse(body);
    const nlohmann::json reply = parsed ? std::move(*parsed) : nlohmann::json();
    if (!reply.is_object()) {
        engine::log::warn("region: geo reply is not a JSON object; no region codes");
        return {};
    }
    // The two keys are read independently: {"c":"US","r":null} gives the country "US" and an empty
    // region.
    auto text = [&](const char* key) -> std::string {
        auto it = reply.find(key);
        if (it == reply.end()) {
            engine::log::warn(std::string("region: geo reply lacks \"") + key + "\"");
            return {};
        }
        // null, numbers and the like carry no code.
        return it->is_string() ? it->get<std::string>() : std::string();
    };
    RegionPair pair;
    pair.CountryCode = text("c");
    pair.RegionCode = text("r");
    return pair;
}

std::vector<std::string> RegionService::GetRegionStrings(std::string_view str) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = str.find(',', start);
        if (comma == std::string_view::npos) {
            // The last piece is added even when empty: "" gives one empty entry, and "JP_*," gives
            // "JP_*" and "". After a final comma start equals the length, which substr still
            // accepts.
            out.emplace_back(str.substr(start));
            return out;
        }
        out.emplace_back(str.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<RegionService::RegionPair> RegionService::GetRegionPair(std::string_view str) {
    const size_t sep = str.find('_');
    if (sep == std::string_view::npos) return std::nullopt;
    std::string_view region = str.substr(sep + 1);
    // "US_CA_X" leaves "CA_X" above and "CA" here; without a second "_" find gives npos and the
    // whole rest is kept.
    region = region.substr(0, region.find('_'));
    return RegionPair{std::string(str.substr(0, sep)), std::string(region)};
}

std::vector<RegionService::RegionPair> RegionService::GetRegionPairs(std::string_view keyword) const {
    for (const auto& row : Singleton<DBModel>::I().Game.Region.Values()) {
        if (row.Keyword != keyword) continue;
        std::vector<RegionPair> pairs;
        for (const std::string& entry : GetRegionStrings(row.Params)) {
            if (auto pair = GetRegionPair(entry)) pairs.push_back(std::move(*pair));
        }
        // The first row with the keyword decides, even if none of its entries was usable; later
        // rows are not consulted.
        return pairs;
    }
    return {};
}

bool RegionService::IsMatchRegion(std::string_view regionKeyword, std::string_view countryCode,
                                  std::string_view regionCode) const {
    for (const RegionPair& pair : GetRegionPairs(regionKeyword)) {
        // Both parts have to match within the same pair. After a failed look-up both codes are
        // empty, so "US_*" does not match but "*_*" does.
        const bool country = pair.CountryCode == "*" || pair.CountryCode == countryCode;
        const bool region = pair.RegionCode == "*" || pair.RegionCode == regionCode;
        if (country && region) return true;
    }
    return false;
}
