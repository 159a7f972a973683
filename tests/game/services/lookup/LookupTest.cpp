/*
 * Pins down how keyword look-ups in the master tables behave and how a float parameter becomes a
 * flag or an integer. The static functions are tried first on small local rows, then the services
 * on top of them are run against the rows cached in the shared DBModel. That model is global
 * state, so the fixture fills it before each test and empties it afterwards. A last test covers
 * the reversal and rotation of directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/base/constants/DirectionExt.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/constants/WordKey.h"
#include "game/data/model/DBModel.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/lookup/WordService.h"

namespace {

// Not the real master row: FindParam accepts this local type, so it has to stay generic over rows
// that offer Keyword and Number.
struct ParamRow {
    int Id;
    std::string Keyword;
    float Number;
};
// The same idea for FindWord, which reads Keyword and Text.
struct WordRow {
    int Id;
    std::string Keyword;
    std::string Text;
};

// A flag is on only if its value truncates to exactly 1: 1.99 becomes 1 and is on, 0.99 becomes 0
// and 2.0 stays 2, so both are off. This is stricter than the A/B table and the review gate, where
// any non-zero value switches on.
TEST(ParameterConvention, FlagsAndIntegersTruncateTowardZero) {
    struct Case {
        float value;
        bool flag;
        int integer;
    };
    const Case cases[] = {
        {1.0f, true, 1},  {1.5f, true, 1},    {1.99f, true, 1},   {0.99f, false, 0}, {0.0f, false, 0},
        {2.0f, false, 2}, {-1.0f, false, -1}, {-1.5f, false, -1}, {-0.5f, false, 0}, {36.7f, false, 36},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParameterService::ToFlag(c.value), c.flag) << c.value;
        EXPECT_EQ(ParameterService::ToInt(c.value), c.integer) << c.value;
    }
}

// Converting a float that does not fit into an int is undefined in C++, so ToInt has to sort out
// these values before the cast. NaN becomes 0, and 3e9, above the limit of 2147483647, is held at
// that limit.
TEST(ParameterConvention, NonFiniteAndHugeValuesStayDefined) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(ParameterService::ToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(ParameterService::ToInt(inf), std::numeric_limits<int>::max());
    EXPECT_EQ(ParameterService::ToInt(-inf), std::numeric_limits<int>::min());
    EXPECT_EQ(ParameterService::ToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_FALSE(ParameterService::ToFlag(std::numeric_limits<float>::quiet_NaN()));
}

TEST(ParameterLookup, FirstExactMatchElseZero) {
    const std::vector<ParamRow> rows{{1, "move_speed", 6.5f},
                                     {2, "limit_block_count", 40.0f},
                                     {3, "move_speed", 9.0f},
                                     {4, "Rotate_speed", 1.0f}};
    EXPECT_FLOAT_EQ(ParameterService::FindParam(rows, "move_speed"), 6.5f);  // first of two rows
    EXPECT_FLOAT_EQ(ParameterService::FindParam(rows, "limit_block_count"), 40.0f);
    // A missing keyword gives the same 0 as a row that stores 0, so a caller cannot tell the two
    // apart.
    EXPECT_FLOAT_EQ(ParameterService::FindParam(rows, "missing"), 0.0f);
    EXPECT_FLOAT_EQ(ParameterService::FindParam(rows, "rotate_speed"), 0.0f);  // case matters
    EXPECT_FLOAT_EQ(ParameterService::FindParam(rows, "MOVE_SPEED"), 0.0f);
    EXPECT_FLOAT_EQ(ParameterService::FindParam(rows, ""), 0.0f);
    // An empty table is valid input and gives 0 as well.
    EXPECT_FLOAT_EQ(ParameterService::FindParam(std::vector<ParamRow>{}, "move_speed"), 0.0f);
}

TEST(WordLookup, FirstExactMatchElseEmpty) {
    const std::vector<WordRow> rows{{1, "ad_timer_color_code", "#FFCC00"},
                                    {2, "cs_mail_subject", "Contact"},
                                    {3, "ad_timer_color_code", "#000000"}};
    EXPECT_EQ(WordService::FindWord(rows, "ad_timer_color_code"), "#FFCC00");
    EXPECT_EQ(WordService::FindWord(rows, "cs_mail_subject"), "Contact");
    // Words match by exact case too, and a miss gives an empty string.
    EXPECT_EQ(WordService::FindWord(rows, "CS_MAIL_SUBJECT"), "");
    EXPECT_EQ(WordService::FindWord(rows, "missing"), "");
}

// The services read the game master's cached rows.
class CachedMasterLookup : public testing::Test {
protected:
    void SetUp() override {
        // Taken by reference: a copy would be filled here and the services would still see empty
        // tables.
        auto& game = Singleton<DBModel>::I().Game;
        auto param = [](int id, const char* key, float number) {
            ParameterDTO row;
            row.Id = id;
            row.Keyword = key;
            row.Number = number;
            return row;
        };
        // The values are picked to show the conversions: 1.5 is on, 2 is off, 40.9 truncates to
        // 40, and the second limit_block_count must be ignored.
        game.Parameter.Cache = {param(1, "block_scale_enable", 1.5f), param(2, "limit_block_count", 40.9f),
                                param(3, "move_speed", 6.25f), param(4, "show_session_reward", 2.0f),
                                param(5, "limit_block_count", 10.0f)};
        WordDTO word;
        word.Id = 1;
        word.Keyword = "gate_Item_plus_color_code";
        word.Text = "#3399FF";
        game.Word.Cache = {word};
    }
    void TearDown() override {
        auto& game = Singleton<DBModel>::I().Game;
        // The model outlives the fixture, so rows left here would leak into later tests of the
        // same process.
        game.Parameter.Cache.clear();
        game.Word.Cache.clear();
    }
    // Both services are built with the fixture, before SetUp fills the caches. The tests pass only
    // because each look-up reads the cache when it is called.
    ParameterService param;
    WordService word;
};

TEST_F(CachedMasterLookup, ReadsFlagsIntsFloatsAndWords) {
    EXPECT_TRUE(param.GetFlag(ParamKey::block_scale_enable));
    EXPECT_FALSE(param.GetFlag(ParamKey::show_session_reward));  // 2 is not on
    EXPECT_FALSE(param.GetFlag(ParamKey::show_auto_win_ad));     // missing is off
    EXPECT_EQ(param.GetInt(ParamKey::limit_block_count), 40);    // first row, truncated
    // A missing integer parameter reads as 0.
    EXPECT_EQ(param.GetInt(ParamKey::default_skin_id), 0);
    EXPECT_FLOAT_EQ(param.GetParam(ParamKey::move_speed), 6.25f);
    EXPECT_EQ(word.GetWord(WordKey::gate_Item_plus_color_code), "#3399FF");
    EXPECT_EQ(word.GetWord(WordKey::ad_timer_color_code), "");
}

TEST_F(CachedMasterLookup, SeesAReloadedTableAtTheNextCall) {
    EXPECT_FLOAT_EQ(param.GetParam(ParamKey::move_speed), 6.25f);
    // Index 2 is the move_speed row. It is changed in place under a service that has already read
    // it once, so a value remembered from the first call would show up here.
    Singleton<DBModel>::I().Game.Parameter.Cache[2].Number = 8.0f;
    EXPECT_FLOAT_EQ(param.GetParam(ParamKey::move_speed), 8.0f);
}

TEST(DirectionExtTest, ReverseAndRotate) {
    EXPECT_EQ(DirectionExt::ObtainReverse(Direction::None), Direction::None);
    EXPECT_EQ(DirectionExt::ObtainReverse(Direction::Up), Direction::Down);
    EXPECT_EQ(DirectionExt::ObtainReverse(Direction::Left), Direction::Right);
    // A number cast to Direction that has no opposite falls back to None.
    EXPECT_EQ(DirectionExt::ObtainReverse(static_cast<Direction>(7)), Direction::None);
    // Right and Left turn about the y axis with opposite signs, +1 and -1, while Up gives no
    // rotation.
    EXPECT_EQ(DirectionExt::ObtainRotate(Direction::Right), glm::vec3(0, 1, 0));
    EXPECT_EQ(DirectionExt::ObtainRotate(Direction::Left), glm::vec3(0, -1, 0));
    EXPECT_EQ(DirectionExt::ObtainRotate(Direction::Up), glm::vec3(0, 0, 0));
}

}  // namespace
