#pragma once
// Non-throwing helpers over nlohmann-json. Game code parses with json::parse(text), then walks
// nodes with member/element, which give a null node for anything absent, and reads leaves with
// the typed readers, which give nullopt for a missing or differently typed value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::json {

using Node = nlohmann::json;

// Arrays and objects nested deeper than this are refused: a tree of such depth would overflow
// the stack of anything that walks it recursively (a copy, a comparison, a dump).
inline constexpr int kMaxDepth = 64;

struct Limits {
    int maxDepth = kMaxDepth;
    // The most memory the tree may take, as estimated while it is built (each node, string,
    // array and object by what the library allocates for it); 0: no bound. The parse stops as
    // soon as the estimate passes it, so a refused text costs no more than this.
    size_t maxTreeBytes = 0;
};

enum class Refusal { NotJson, TooDeep, TooLarge };

// The parsed document, or nullopt when the text is not JSON or passes a limit (`why`, when given,
// tells which). Text from outside (downloads, files, scripts) is parsed only through here, in
// one pass with no tree built beyond the limits. Move the result rather than copy it.
std::optional<Node> parse(std::string_view text, const Limits& limits = {}, Refusal* why = nullptr);

// The member `key` of an object; a null node when `node` is no object or lacks the key.
const Node& member(const Node& node, std::string_view key);
// Element `i` of an array; a null node when `node` is no array or is too short.
const Node& element(const Node& node, size_t i);

std::optional<std::string> getString(const Node& node);
std::optional<bool> getBool(const Node& node);
// Integers only (a number written with a fraction or exponent is not one); unsigned values above
// INT64_MAX do not fit and give nullopt.
std::optional<int64_t> getInt64(const Node& node);
// Any number.
std::optional<double> getDouble(const Node& node);

// The same readers applied to member(node, key).
std::optional<std::string> getString(const Node& node, std::string_view key);
std::optional<bool> getBool(const Node& node, std::string_view key);
std::optional<int64_t> getInt64(const Node& node, std::string_view key);
std::optional<double> getDouble(const Node& node, std::string_view key);

}  // namespace platform::json
