// Automatic interstitials on the home screen and in the race, against the simulated ad SDK: when
// the idle and interval timers request one, what the race does meanwhile, and the values that
// switch a timer off.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ItemFixture.h"
#include "engine/core/Time.h"
#include "game/race/manager/AutoAdManager.h"
#include "game/services/ads/AdService.h"
#include "game/services/config/SdkConfig.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"
#include "support/CaseName.h"

namespace {

constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();

struct Case {
    const char* what;
    bool playing;    // race state Playing, else Ready (the home screen)
    float interval;  // the stage order's AutoAdInterval (playing) or "home_auto_ad_interval"
    float idle;      // "ingame_leave_ad_interval" or "home_leave_ad_interval"; kMissing: no row
    int ads;         // interstitials within 25 s
    double firstAt;  // seconds until the first one is on screen (-1: none)
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.what;
}

class AutoAdTest : public ItemFixture, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        ItemFixture::TearDown();
        platform::sdk::resetAll();
        SdkConfig::Reset();
    }
    static void RemoveParameter(const std::string& key) {
        auto& rows = Db().Game.Parameter.Cache;
        std::erase_if(rows, [&](const ParameterDTO& r) { return r.Keyword == key; });
    }
};

TEST_P(AutoAdTest, TimersRequestInterstitialsOnlyWhenSwitchedOn) {
    const Case& c = GetParam();
    SetParameter("fullscreen_ad_show_game_start_time", 0.0f);
    SetParameter("fullscreen_ad_interval", 0.0f);
    SetParameter("fullscreen_ad_rate", 1.0f);
    const std::string idleKey = c.playing ? "ingame_leave_ad_interval" : "home_leave_ad_interval";
    SetParameter(c.playing ? "home_leave_ad_interval" : "ingame_leave_ad_interval", 0.0f);
    SetParameter("home_auto_ad_interval", c.playing ? 0.0f : c.interval);
    if (std::isnan(c.idle))
        RemoveParameter(idleKey);
    else
        SetParameter(idleKey, c.idle);
    StageOrderDTO order;
    order.Id = 91;
    order.StageId = kStage;
    order.AutoAdInterval = c.playing ? c.interval : 0.0f;
    Db().Game.StageOrder.Cache.push_back(order);
    BuildItemStage();

    SdkConfig::Values sdk = SdkConfig::Get();
    sdk.MaxSdkKey = "race-test-key";
    sdk.MaxInterstitialId = "inter";
    sdk.MaxRewardId = "reward";
    SdkConfig::Set(std::move(sdk));
    Service::Ad()->InitSdk(nullptr);
    ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsMaxInitialized(); }, 60));
    Frames(10);  // the interstitial loads
    // The timers count from here on; the runners stand where they are.
    auto autoAd = AutoAdManager::I();
    autoAd->ResetReadyTimer();
    autoAd->ResetPlayTimer();
    if (c.playing) InGameManager::I()->CurrentInGameState.set(InGameState::Playing);

    int ads = 0;
    double firstAt = -1;
    bool onScreen = false;
    bool frozenThrough = true;
    for (int frame = 1; frame <= 60 * 25; ++frame) {
        Frames(1);
        const bool now = platform::sdk::ads().fullScreenAdOnScreen().has_value();
        if (now && !onScreen) {
            ++ads;
            if (firstAt < 0) firstAt = frame / 60.0;
        }
        if (now) frozenThrough = frozenThrough && engine::Time::timeScale() == (c.playing ? 0.0 : 1.0);
        onScreen = now;
    }
    EXPECT_EQ(ads, c.ads);
    if (c.firstAt < 0)
        EXPECT_LT(firstAt, 0);
    else
        EXPECT_NEAR(firstAt, c.firstAt, 0.1);
    EXPECT_TRUE(frozenThrough) << "the race stands still under an in-race ad, the home screen does not";
    if (!onScreen) {
        EXPECT_EQ(engine::Time::timeScale(), 1.0);
    }
}

// The countdown arms at the interval less 5 s and its ad comes 5 s later; the next one counts from
// the end of the ad (2 s on screen). In the race the idle ad freezes the race, so its 2 s count
// for no timer; at home they do.
INSTANTIATE_TEST_SUITE_P(Rules, AutoAdTest,
                         ::testing::Values(Case{"race interval 12", true, 12, 0, 1, 12.0},
                                           Case{"race idle 8", true, 0, 8, 2, 8.0},
                                           Case{"race interval of 5 s is off", true, 5, 0, 0, -1},
                                           Case{"race interval of 3 s is off", true, 3, 0, 0, -1},
                                           Case{"race order without an interval is off", true, 0, 0, 0, -1},
                                           Case{"race idle limit missing is off", true, 0, kMissing, 0, -1},
                                           Case{"race idle limit below 0 is off", true, 0, -4, 0, -1},
                                           Case{"home interval 12", false, 12, 0, 1, 12.0},
                                           Case{"home idle 8", false, 0, 8, 3, 8.0},
                                           Case{"home interval of 5 s is off", false, 5, 0, 0, -1},
                                           Case{"home idle limit missing is off", false, 0, kMissing, 0, -1}),
                         [](const auto& info) { return testsupport::caseName(info.param.what); });

}  // namespace
