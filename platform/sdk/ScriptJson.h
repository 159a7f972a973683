#pragma once
// Reading the sim_sdk.json script without exceptions. An operation's node is one entry object or
// an array of them; every entry may carry "unit" (which unit it answers, default all), "times"
// (how many requests, default all) and the latency fields "frames", "seconds" and "never".
// Wrong types are ignored field by field.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/Latency.h"
#include "platform/sdk/OutcomeScript.h"

namespace platform::sdk::script {

using Json = nlohmann::json;

// node[key] or a null node when missing or when node is not an object.
const Json& member(const Json& node, const char* key);

std::string readString(const Json& node, const char* key, std::string fallback);
double readNumber(const Json& node, const char* key, double fallback);
int readInt(const Json& node, const char* key, int fallback);
bool readBool(const Json& node, const char* key, bool fallback);
Latency readLatency(const Json& node, Latency fallback = {});

// Appends the entries of `node` to `out`, each parsed by parse(entryNode, fallback).
template <typename T, typename Parse>
void readEntries(const Json& node, OutcomeScript<T>& out, const T& fallback, Parse parse) {
    auto one = [&](const Json& e) {
        if (!e.is_object()) return;
        out.push(parse(e, fallback), readInt(e, "times", 0), readString(e, "unit", {}));
    };
    if (node.is_array()) {
        for (const auto& e : node) one(e);
    } else {
        one(node);
    }
}

}  // namespace platform::sdk::script
