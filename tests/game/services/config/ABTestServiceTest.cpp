// A/B flags from the master table AbTest, fixed when the service is built.
#include <gtest/gtest.h>

#include "game/services/PlayerServiceFixture.h"
#include "game/services/config/ABTestService.h"

namespace {

using core_services_test::ServicesTest;

AbTestDTO Row(int id, std::string keyword, int isTest) {
    AbTestDTO r;
    r.Id = id;
    r.Keyword = std::move(keyword);
    r.IsTest = isTest;
    return r;
}

class ABTestServiceTest : public ServicesTest {};

TEST_F(ABTestServiceTest, FlagsFromTheTable) {
    Db().Game.AbTest.Cache = {
        Row(1, "test_display_chara_name", 1),
        Row(2, "test_show_coin_effect_after_flag", 0),
        Row(3, "test_show_ad_timer", 2),  // any non-zero value is on
        Row(4, "test_auto_next_stage", 0),
        Row(5, "test_auto_next_stage", 1),   // the first row decides
        Row(6, "Test_Show_App_Open_Ad", 1),  // keywords match exactly
        Row(7, "test_warp_npc_pickup_rate_change", -1),
    };
    const ABTestService ab;
    EXPECT_TRUE(ab.IsDisplayCharaName());
    EXPECT_FALSE(ab.IsShowCoinEffectAfterFlag());
    EXPECT_TRUE(ab.IsShowAdTimer());
    EXPECT_FALSE(ab.IsAutoNextStage());
    EXPECT_FALSE(ab.IsShowAppOpenAd());
    EXPECT_TRUE(ab.IsWarpNpcPickupRateChange());
    EXPECT_FALSE(ab.IsDuringABTest("missing"));

    // Fixed for the run: a changed table shows only in a service built later.
    Db().Game.AbTest.Cache = {Row(1, "test_show_app_open_ad", 1)};
    EXPECT_FALSE(ab.IsShowAppOpenAd());
    EXPECT_TRUE(ab.IsDuringABTest("test_show_app_open_ad"));
    EXPECT_TRUE(ABTestService().IsShowAppOpenAd());
    EXPECT_FALSE(ABTestService().IsDisplayCharaName());
}

TEST_F(ABTestServiceTest, EmptyTableLeavesEveryFlagOff) {
    const ABTestService ab;
    EXPECT_FALSE(ab.IsDisplayCharaName() || ab.IsShowCoinEffectAfterFlag() || ab.IsShowAdTimer() ||
                 ab.IsAutoNextStage() || ab.IsShowAppOpenAd() || ab.IsWarpNpcPickupRateChange());
}

}  // namespace
