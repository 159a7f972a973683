// The input scripts of racesim and voltkin: each line's event lands in its frame, a mistake names
// its line, and named taps are taken only where the run has screens to find them on.
#include <gtest/gtest.h>

#include <string>

#include "tools/player/InputFile.h"

namespace {

using tools::player::InputRules;
using tools::player::ParseInputScript;

TEST(InputFile, ScriptLinesParseAndMistakesNameTheirLine) {
    auto ok = ParseInputScript("# c\n\n5 joystick 0 1\n6 press 10 20\n7 release 10 20\n8 key 112\n", "in");
    ASSERT_TRUE(ok.script);
    EXPECT_TRUE(ok.script->eventsAt(5));
    EXPECT_TRUE(ok.script->eventsAt(9));  // the key's release
    EXPECT_TRUE(ok.taps.empty());
    struct Case {
        const char* text;
        const char* where;
    };
    for (const Case& c : {Case{"x joystick 0 1", "in:1:"}, Case{"1 joystick 0", "in:1:"},
                          Case{"\n3 wave 1 2", "in:2:"}, Case{"0 key 1", "in:1:"}}) {
        auto bad = ParseInputScript(c.text, "in");
        EXPECT_FALSE(bad.script) << c.text;
        EXPECT_EQ(bad.error.rfind(c.where, 0), 0u) << bad.error;
    }
}

TEST(InputFile, NamedTapsKeepTheirFrameNameAndLineBesideThePointerEvents) {
    const InputRules voltkin{
        .lastFrame = 100, .lastFrameName = "the last frame of --frames", .namedTaps = true};
    auto ok =
        ParseInputScript("10 tap StartBtn\n# wait\n40 joystick 0 1\n90 tap Close Button\n", "s.txt", voltkin);
    ASSERT_TRUE(ok.script) << ok.error;
    ASSERT_EQ(ok.taps.size(), 2u);
    EXPECT_EQ(ok.taps[0].frame, 10);
    EXPECT_EQ(ok.taps[0].name, "StartBtn");
    EXPECT_EQ(ok.taps[0].where, "s.txt:1");
    EXPECT_EQ(ok.taps[1].name, "Close Button") << "a name may hold spaces";
    EXPECT_EQ(ok.taps[1].where, "s.txt:4");
    EXPECT_FALSE(ok.script->eventsAt(10)) << "a named tap is no pointer event of the script";
    EXPECT_TRUE(ok.script->eventsAt(40));

    const struct {
        const char* text;
        InputRules rules;
        const char* error;
    } refused[] = {
        {"1 joystick 0 1\n5 tap", voltkin, "s.txt:2: tap needs the name of a UI object"},
        {"101 tap StartBtn", voltkin, "s.txt:1: frame 101 is past the last frame of --frames 100"},
        {"0 tap StartBtn", voltkin, "s.txt:1: expected FRAME KIND ..."},
        // A race alone has no screens: racesim keeps refusing the word.
        {"3 tap StartBtn", InputRules{}, "s.txt:1: tap needs two finite numbers"},
        {"61 joystick 0 1", InputRules{.lastFrame = 60},
         "s.txt:1: frame 61 is past the race's last frame 60"},
    };
    for (const auto& c : refused) {
        auto bad = ParseInputScript(c.text, "s.txt", c.rules);
        EXPECT_FALSE(bad.script) << c.text;
        EXPECT_EQ(bad.error, c.error);
    }
}

}  // namespace
