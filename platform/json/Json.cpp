/*
 * Turns JSON text into a tree under depth and memory limits, then reads that tree without throwing
 * on absent or mistyped values. The parser sends events to a builder, which charges each piece
 * against the byte budget before storing it, so a false answer stops the parse and leaves its
 * reason for `parse` to report. Lookups yield either a node inside the caller's tree or one shared
 * null node. The typed readers test the type first, so lookups and reads chain without checks in
 * between.
 */
#include "platform/json/Json.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace platform::json {
namespace {
// One static object, so the reference handed out for an absent value never dangles.
const Node& nullNode() {
    static const Node n;  // null
    return n;
}

// Builds the tree from the parser's events as nlohmann's own builder does, and stops the parse
// (by answering false) at the first limit passed.
class LimitedBuilder {
public:
    using string_t = Node::string_t;

    // Keeps references only: the root and the limits must outlive the builder.
    LimitedBuilder(Node& root, const Limits& limits) : root_(root), limits_(limits) {}

    bool null() { return add(Node(nullptr), 0); }
    bool boolean(bool v) { return add(Node(v), 0); }
    bool number_integer(Node::number_integer_t v) { return add(Node(v), 0); }
    bool number_unsigned(Node::number_unsigned_t v) { return add(Node(v), 0); }
    bool number_float(Node::number_float_t v, const string_t&) { return add(Node(v), 0); }
    bool string(string_t& v) {
        // Measured in its own statement, before the move below can empty `v`.
        const size_t heap = kStringBytes + LongTextBytes(v);
        return add(Node(std::move(v)), heap);
    }
    bool binary(Node::binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t) { return open(Node::value_t::object, kObjectBytes); }
    bool start_array(std::size_t) { return open(Node::value_t::array, kArrayBytes); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // A repeated key finds the existing member, so the last value wins, yet each occurrence is
    // charged. The pointer stays good until the value arrives, because the value's event directly
    // follows its key.
    bool key(string_t& k) {
        if (!charge(kMemberBytes + LongTextBytes(k))) return false;
        member_ = &open_.back()->get_ref<Node::object_t&>()[k];
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const Node::exception&) {
        // A limit recorded earlier stays the reason.
        if (!refusal_) refusal_ = Refusal::NotJson;
        return false;
    }

    std::optional<Refusal> refusal() const { return refusal_; }

private:
    // What libstdc++ and nlohmann allocate, rounded to malloc's chunks: a value in an array (with
    // the array's spare capacity), an object's member (tree node, key, value), and the heap part
    // of a string, an object and an array.
    static constexpr size_t kSlotBytes = 32;
    static constexpr size_t kMemberBytes = 96;
    static constexpr size_t kStringBytes = 48;
    static constexpr size_t kObjectBytes = 64;
    static constexpr size_t kArrayBytes = 32;
    // Up to 15 characters sit inside the string object and cost nothing more; 16 characters cost
    // 17 bytes with the terminator.
    static size_t LongTextBytes(const string_t& s) { return s.size() > 15 ? s.size() + 1 : 0; }

    // The total only grows: a value replaced by a duplicate key stays charged. Reaching the limit
    // exactly still passes.
    bool charge(size_t bytes) {
        bytes_ += bytes;
        if (limits_.maxTreeBytes == 0 || bytes_ <= limits_.maxTreeBytes) return true;
        refusal_ = Refusal::TooLarge;
        return false;
    }
    // Puts the next value where the parser is: the root, the end of the open array, or the member
    // named last.
    Node* place(Node&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Node& parent = *open_.back();
        if (parent.is_array()) {
            auto& a = parent.get_ref<Node::array_t&>();
            a.push_back(std::move(v));
            return &a.back();
        }
        *member_ = std::move(v);
        return member_;
    }
    // Only array elements pay here, since `key` has charged a member's slot and `bytes_` starts
    // with the root's. For {"a":[1]} the charges are 64 for the object, 96 for the member, 32 for
    // the array and 32 for the element: 224 on top of the root.
    size_t slotBytes() const { return !open_.empty() && open_.back()->is_array() ? kSlotBytes : 0; }
    bool add(Node&& v, size_t heap) {
        if (!charge(slotBytes() + heap)) return false;
        place(std::move(v));
        return true;
    }
    bool open(Node::value_t type, size_t heap) {
        // Tested before the push: with a limit of 64 the 65th nested container is refused. Zero or
        // a negative limit refuses every container but still admits a lone scalar.
        if (open_.size() >= static_cast<size_t>(std::max(limits_.maxDepth, 0))) {
            refusal_ = Refusal::TooDeep;
            return false;
        }
        if (!charge(slotBytes() + heap)) return false;
        // Only the innermost open container grows, so the pointers to those around it hold.
        open_.push_back(place(Node(type)));
        return true;
    }
    // The container was filled in place inside the tree, so closing it only makes its parent
    // current again.
    bool close() {
        open_.pop_back();
        return true;
    }

    Node& root_;
    const Limits& limits_;
    // The path from the root to the innermost open container, pointing into `root_`; empty outside
    // any container.
    std::vector<Node*> open_;
    Node* member_ = nullptr;
    size_t bytes_ = sizeof(Node);
    std::optional<Refusal> refusal_;
};

}  // namespace

// `why` is written only on refusal. A refused text's partial tree dies with `root`.
std::optional<Node> parse(std::string_view text, const Limits& limits, Refusal* why) {
    Node root;
    LimitedBuilder builder(root, limits);
    const bool ok = Node::sax_parse(text, &builder);
    if (ok) return root;
    const Refusal refusal = builder.refusal().value_or(Refusal::NotJson);
    if (refusal == Refusal::TooDeep)
        engine::log::warn("json: nested deeper than " + std::to_string(limits.maxDepth) + " levels; refused");
    if (refusal == Refusal::TooLarge)
        engine::log::warn("json: would take more than " + std::to_string(limits.maxTreeBytes >> 20) +
                          " MiB once read; refused");
    if (why) *why = refusal;
    return std::nullopt;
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
    // Must come first: `is_number_integer` also holds for unsigned values, and 9223372036854775808
    // read as signed would turn negative.
    if (node.is_number_unsigned()) {
        const auto u = node.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (node.is_number_integer()) return node.get<int64_t>();
    return std::nullopt;
}

// Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
std::optional<double> getDouble(const Node& node) {
    if (!node.is_number()) return std::nullopt;
    return node.get<double>();
}

// An explicit null under `key` reads the same as a missing key, here and in the three readers
// below.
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
