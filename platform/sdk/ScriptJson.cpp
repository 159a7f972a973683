/*
 * Reads optional fields from scripted JSON and tolerates bad input: the typed readers look a key
 * up through member() and return the fallback when it is absent or of the wrong type.
 * readLatency() combines them field by field.
 */
#include "platform/sdk/ScriptJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::sdk::script {

const Json& member(const Json& node, const char* key) {
    // Static, because a reference to it is returned and must outlive the call.
    static const Json null;
    if (!node.is_object()) return null;
    auto it = node.find(key);
    return it == node.end() ? null : *it;
}

std::string readString(const Json& node, const char* key, std::string fallback) {
    const Json& v = member(node, key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

double readNumber(const Json& node, const char* key, double fallback) {
    const Json& v = member(node, key);
    if (!v.is_number()) return fallback;
    const double d = v.get<double>();
    return std::isfinite(d) ? d : fallback;
}

int readInt(const Json& node, const char* key, int fallback) {
    const double d = readNumber(node, key, fallback);
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Fractions are cut towards zero, 2.9 to 2, and 1e12 becomes the largest int; converting it
    // unclamped would be undefined.
    return static_cast<int>(std::clamp(std::trunc(d), lo, hi));
}

bool readBool(const Json& node, const char* key, bool fallback) {
    const Json& v = member(node, key);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

Latency readLatency(const Json& node, Latency fallback) {
    Latency l = fallback;
    // The lower bounds also apply to the fallback: frames below 1 become 1, negative seconds 0.
    l.frames = std::max(1, readInt(node, "frames", l.frames));
    l.seconds = std::max(0.0, readNumber(node, "seconds", l.seconds));
    l.never = readBool(node, "never", l.never);
    return l;
}

}  // namespace platform::sdk::script
