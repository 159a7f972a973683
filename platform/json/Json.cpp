/*
 * Reads JSON without exceptions: parse() checks the nesting on the raw text and builds the tree,
 * then member() and element() walk down to a typed reader. An absent or mistyped step yields a
 * shared null node, which further lookups pass along and the readers turn into nullopt, so a chain
 * of lookups needs one check at its end.
 */
#include "platform/json/Json.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace platform::json {
namespace {
const Node& nullNode() {
    static const Node n;  // null
    return n;
}
}  // namespace

bool withinDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // "[[1]]" reaches depth 2: accepted with maxDepth 2, refused with 1.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<Node> parse(std::string_view text, int maxDepth) {
    if (!withinDepth(text, maxDepth)) {
        engine::log::warn("json: nested deeper than " + std::to_string(maxDepth) + " levels; refused");
        return std::nullopt;
    }
    std::optional<Node> out(std::in_place, Node::parse(text, nullptr, false));
    // Empty or malformed text ends here. The text "null" is valid and gives a null node, not
    // nullopt.
    if (out->is_discarded()) return std::nullopt;
    return out;
}

// The result may refer into `node`, which must outlive it. An explicit null member looks the same
// as a missing one.
const Node& member(const Node& node, std::string_view key) {
    if (!node.is_object()) return nullNode();
    auto it = node.find(key);
    return it == node.end() ? nullNode() : *it;
}

const Node& element(const Node& node, size_t i) {
    // The bounds check is needed because operator[] on a const array does not check the index
    // itself.
    if (!node.is_array() || i >= node.size()) return nullNode();
    return node[i];
}

std::optional<std::string> getString(const Node& node) {
    if (!node.is_string()) return std::nullopt;
    return node.get_ref<const std::string&>();
}

std::optional<bool> getBool(const Node& node) {
    if (!node.is_boolean()) return std::nullopt;
    return node.get<bool>();
}

std::optional<int64_t> getInt64(const Node& node) {
    // Tested first because is_number_integer() is true for unsigned values too. The parser stores
    // 7 as unsigned and -7 as signed; 9223372036854775808 is one above the limit and gives
    // nullopt.
    if (node.is_number_unsigned()) {
        const auto u = node.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (node.is_number_integer()) return node.get<int64_t>();
    return std::nullopt;
}

std::optional<double> getDouble(const Node& node) {
    if (!node.is_number()) return std::nullopt;
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    return node.get<double>();
}

std::optional<std::string> getString(const Node& node, std::string_view key) {
    return getString(member(node, key));
}
std::optional<bool> getBool(const Node& node, std::string_view key) {
    return getBool(member(node, key));
}
std::optional<int64_t> getInt64(const Node& node, std::string_view key) {
    return getInt64(member(node, key));
}
std::optional<double> getDouble(const Node& node, std::string_view key) {
    return getDouble(member(node, key));
}

}  // namespace platform::json
