#include <gtest/gtest.h>

#include <string>

#include "platform/json/Json.h"

namespace json = platform::json;

namespace {

TEST(Json, ParseGivesNothingForTextThatIsNotJson) {
    const std::string bad[] = {"", "{", "{\"a\":1,}", "[1 2]", "\"\xff\"", "{} trailing"};
    for (const auto& t : bad) EXPECT_FALSE(json::parse(t)) << t;
    auto ok = json::parse(R"({"gameMaster":{}})");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(json::member(*ok, "gameMaster").is_object());
}

std::string nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

// Deeper input is refused like any other malformed text, before a tree is built: walking such
// a tree recursively (a copy, a dump) would overflow the stack.
TEST(Json, NestingBeyondTheLimitIsRefused) {
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {nested(json::kMaxDepth), true},
        {nested(json::kMaxDepth + 1), false},
        {nested(100000), false},
        {"{\"a\":" + nested(json::kMaxDepth) + "}", false},  // the object counts as a level
        {"{\"a\":" + nested(json::kMaxDepth - 1) + "}", true},
        {"[\"" + std::string(1000, '[') + "\"]", true},      // brackets inside a string do not count
        {"[\"\\\"" + std::string(1000, '[') + "\"]", true},  // nor after an escaped quote
        {std::string(100000, '[') + "1", false},             // unbalanced as well as deep
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(json::parse(c.text).has_value(), c.ok);
    }
}

TEST(Json, MissingMembersAndElementsAreNullNodesThatChainSafely) {
    const auto doc =
        *json::parse(R"({"gameMaster":{"stage":[["id","name"],["int","string"],[1,"one"]]},"n":null})");
    const auto& rows = json::member(json::member(doc, "gameMaster"), "stage");
    EXPECT_EQ(json::getString(json::element(json::element(rows, 2), 1)), "one");
    EXPECT_EQ(json::getInt64(json::element(json::element(rows, 2), 0)), 1);

    const json::Node* absent[] = {
        &json::member(doc, "nope"),
        &json::member(json::member(json::member(doc, "nope"), "deeper"), "still"),
        &json::member(rows, "stage"),  // an array has no members
        &json::element(doc, 0),        // an object has no elements
        &json::element(rows, 3),
        &json::member(json::Node(5), "x"),
    };
    for (const json::Node* n : absent) EXPECT_TRUE(n->is_null());
    EXPECT_TRUE(json::member(doc, "n").is_null());
}

TEST(Json, TypedReadersRefuseOtherTypes) {
    const auto doc = *json::parse(
        R"({"s":"text","b":true,"i":-42,"u":18446744073709551615,"max":9223372036854775807,"f":2.5,"whole":3.0})");
    EXPECT_EQ(json::getString(doc, "s"), "text");
    EXPECT_EQ(json::getBool(doc, "b"), true);
    EXPECT_EQ(json::getInt64(doc, "i"), -42);
    EXPECT_EQ(json::getInt64(doc, "max"), INT64_MAX);
    EXPECT_FALSE(json::getInt64(doc, "u"));  // does not fit
    EXPECT_FALSE(json::getInt64(doc, "f"));
    EXPECT_FALSE(json::getInt64(doc, "whole"));  // written as a fraction
    EXPECT_EQ(json::getDouble(doc, "f"), 2.5);
    EXPECT_EQ(json::getDouble(doc, "i"), -42.0);

    EXPECT_FALSE(json::getString(doc, "i"));
    EXPECT_FALSE(json::getBool(doc, "s"));
    EXPECT_FALSE(json::getDouble(doc, "s"));
    EXPECT_FALSE(json::getBool(doc, "i"));  // 1/0 are not booleans
    EXPECT_FALSE(json::getString(doc, "missing"));
}

}  // namespace
