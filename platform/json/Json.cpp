#include "platform/json/Json.h"

#include <limits>

namespace platform::json {
namespace {
const Node& nullNode() {
    static const Node n;  // null
    return n;
}
}  // namespace

std::optional<Node> parse(std::string_view text) {
    Node n = Node::parse(text, nullptr, false);
    if (n.is_discarded()) return std::nullopt;
    return n;
}

const Node& member(const Node& node, std::string_view key) {
    if (!node.is_object()) return nullNode();
    auto it = node.find(key);
    return it == node.end() ? nullNode() : *it;
}

const Node& element(const Node& node, size_t i) {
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
    return node.get<double>();
}

std::optional<std::string> getString(const Node& node, std::string_view key) { return getString(member(node, key)); }
std::optional<bool> getBool(const Node& node, std::string_view key) { return getBool(member(node, key)); }
std::optional<int64_t> getInt64(const Node& node, std::string_view key) { return getInt64(member(node, key)); }
std::optional<double> getDouble(const Node& node, std::string_view key) { return getDouble(member(node, key)); }

}  // namespace platform::json
