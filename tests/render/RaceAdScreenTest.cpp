// racesim in a window starts the ad SDK as the game's start-up does, so the race's ads show on the
// SDK's screens: the speed-up item's rewarded ad covers the race, which stands still under it
// until the player has watched it and closed it, and then races on sped up.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "WindowedTest.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/item/speedup/SpeedUpItem.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/state/BaseState.h"
#include "game/services/ads/AdService.h"
#include "game/services/manager/Service.h"
#include "platform/sdk/ads/Ads.h"
#include "tools/racesim/RaceSim.h"

namespace {

using engine::Vec4;
using rendertest::near;

// The simulated ad's own look (platform/sdkscreens).
const Vec4 kAdBack{0.10f, 0.10f, 0.13f, 1.0f};
const Vec4 kAdStripe{0.98f, 0.78f, 0.18f, 1.0f};

Vec4 px(const engine::Texture& shot, float x, float y) {
    return shot.pixel(static_cast<int>(x), static_cast<int>(y));
}

TEST(RaceAdScreen, ARewardedAdInTheRaceCoversItWhileItStandsStill) {
    ASSERT_TRUE(rendertest::useFixtureDisplay()) << "the render fixture's Xvfb is not running";
    const std::filesystem::path tmp = rendertest::makeTempFolder("voltkin-race-ad");
    ASSERT_FALSE(tmp.empty());
    tools::racesim::RaceOptions o;
    o.stageId = 1;  // its second field carries a speed-up item
    o.source = std::filesystem::path(VOLTKIN_SOURCE_DIR) / "assets/master";
    o.windowed = true;
    tools::racesim::RaceSession session(o, nullptr);
    ASSERT_TRUE(session.Build()) << session.Error();
    engine::App::setTargetFrameRate(1000);
    auto ad = Service::Ad();
    ASSERT_TRUE(ad && ad->IsMaxInitialized()) << "racesim --window did not start the ad SDK";
    ASSERT_TRUE(session.App().runUntil([&] { return ad->IsRewardReady(); }, 600));
    session.Start();
    for (int i = 0; i < 3; ++i) session.Step();

    auto item = engine::World::findFirstActive<SpeedUpItem>();
    ASSERT_TRUE(item);
    auto player = CharacterManager::I()->GetPlayerPresenter();
    player->Model->CurrentState->EnterItem(item);
    auto& ads = platform::sdk::ads();
    ASSERT_TRUE(session.App().runUntil([&] { return ads.fullScreenAdOnScreen().has_value(); }, 120));
    session.App().runFrames(2);

    auto shot = rendertest::captureFrame(session.App(), tmp, "race-rewarded-ad");
    ASSERT_TRUE(shot);
    const float w = static_cast<float>(shot->width()), h = static_cast<float>(shot->height());
    for (const auto& [x, y] : {std::pair{40.0f, 40.0f}, {w - 40.0f, 120.0f}, {w / 2, h - 60.0f}})
        EXPECT_TRUE(near(px(*shot, x, y), kAdBack)) << "the ad covers the race at " << x << ", " << y;
    EXPECT_TRUE(near(px(*shot, 14, h / 2), kAdStripe, 0.06f)) << "the ad's frame";
    int title = 0;
    for (float x = w * 0.2f; x < w * 0.8f; x += 1.0f)
        for (float y = h * 0.62f; y < h * 0.72f; y += 2.0f) title += near(px(*shot, x, y), kAdStripe, 0.12f);
    EXPECT_GT(title, 30) << "the ad's title";
    EXPECT_EQ(engine::Time::timeScale(), 0.0) << "the race stands still under the ad";
    const engine::Vec3 at = player->transform().position();

    // Watched to its end and closed, as its screen's button does: the reward, and the race again.
    ASSERT_TRUE(session.App().runUntil([&] { return ads.fullScreenAdSecondsLeft() == 0.0; }, 60 * 40));
    EXPECT_EQ(player->transform().position(), at);
    ASSERT_TRUE(ads.closeFullScreenAd());
    ASSERT_TRUE(session.App().runUntil([&] { return engine::Time::timeScale() == 1.0; }, 60));
    EXPECT_TRUE(player->Model->IsSpeedUp());
    session.App().runFrames(2);
    auto after = rendertest::captureFrame(session.App(), tmp, "race-after-the-ad");
    ASSERT_TRUE(after);
    EXPECT_FALSE(near(px(*after, 40, 40), kAdBack)) << "the race shows again";
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
}

}  // namespace
