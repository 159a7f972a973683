#include <gtest/gtest.h>

#include <optional>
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

// The tree is nlohmann's own, whatever the text holds.
TEST(Json, ParseBuildsTheSameTreeAsTheLibrary) {
    const std::string texts[] = {
        R"({"gameMaster":{"stage":[["id","name","rate"],["int","string","float"],[1,"one",0.5],[2,"two",-3e2]]}})",
        R"([null,true,false,0,-1,18446744073709551615,1.5e-7,"",{},[],[[]],{"a":{"b":{"c":[1,{"d":null}]}}}])",
        R"({"dup":1,"dup":2,"long key that needs its own allocation":"a long text that needs its own allocation"})",
        R"("\u00e9\ud83d\ude00 \" \\ \n")",
        "  7  ",
    };
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        const auto ours = json::parse(t, {json::kMaxDepth, size_t{1} << 20});
        ASSERT_TRUE(ours);
        EXPECT_EQ(*ours, nlohmann::json::parse(t));
    }
}

// A text whose tree would pass the bound is refused, and said to be, where a text of the same
// size but of plain data passes: the bound is on the tree, not on the text.
TEST(Json, ATreeOverItsBoundIsRefused) {
    auto repeated = [](const std::string& value, size_t bytes) {
        std::string t = "[";
        while (t.size() < bytes) t += value + ",";
        t.back() = ']';
        return t;
    };
    std::string members = "{";
    for (int i = 0; members.size() < (128 << 10); ++i) members += "\"k" + std::to_string(i) + "\":0,";
    members.back() = '}';
    const size_t bound = size_t{1} << 20;
    struct Case {
        const char* what;
        std::string text;
        std::optional<json::Refusal> refusal;  // nullopt: accepted
    };
    const Case cases[] = {
        {"rows of a table", repeated(R"([12,"a name",0.25,"Stage 12 title"])", 64 << 10), std::nullopt},
        {"empty objects", repeated("{}", 64 << 10), json::Refusal::TooLarge},
        {"empty arrays", repeated("[]", 64 << 10), json::Refusal::TooLarge},
        {"small numbers", repeated("0", 128 << 10), json::Refusal::TooLarge},
        {"members of one object", members, json::Refusal::TooLarge},
        {"too deep", nested(json::kMaxDepth + 1), json::Refusal::TooDeep},
        {"not JSON", "[1,", json::Refusal::NotJson},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json::Refusal why = json::Refusal::NotJson;
        const auto parsed = json::parse(c.text, {json::kMaxDepth, bound}, &why);
        EXPECT_EQ(parsed.has_value(), !c.refusal);
        if (c.refusal) {
            EXPECT_EQ(why, *c.refusal);
        }
        if (c.refusal == json::Refusal::TooLarge) {
            EXPECT_TRUE(json::parse(c.text)) << "unbounded, it parses";
        }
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
