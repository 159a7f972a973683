// The rewarded items of the race, the speed-up and the short cut, against the simulated ad SDK:
// the ad rewarded, closed early, failing to display, not ready, and given up by a tap on the
// full-screen button; and short-cut buttons that lead nowhere.
#include <gtest/gtest.h>

#include <functional>

#include "ItemFixture.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/content/race/CourseItemTemplates.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/item/FullScreenButton.h"
#include "game/race/item/shortcut/ShortCutGimmick.h"
#include "game/race/item/shortcut/ShortCutItem.h"
#include "game/race/item/speedup/SpeedUpItem.h"
#include "game/race/stage/Field.h"
#include "game/services/ads/AdService.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"
#include "support/CaseName.h"
#include "support/TestAds.h"

namespace {

// What happens to the ad after the touch.
using Outcome = testsupport::AdOutcome;
const char* Name(Outcome o) {
    return testsupport::name(o);
}

class RewardItemTest : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // No automatic interstitial comes between: the test's ads are the items' own.
        SetParameter("ingame_leave_ad_interval", 0.0f);
    }

    // The ad SDK started and a rewarded ad loaded.
    void StartAds() {
        testsupport::startTestAds();
        ASSERT_TRUE(RunUntil(testsupport::rewardedReady, 120));
    }
    // The race on stage 91 with the ads started, the NPC parked.
    void RaceWithAds(const std::function<void(StageContentDTO&, StageContentDTO&)>& tweak) {
        BuildItemStage(tweak);
        StartAds();
        StartRace();
        Park(1);
        Frames(1);
    }
    // The next show of a rewarded ad ends so; the ad is on screen for `seconds` (unscaled).
    static void NextShow(Outcome o, double seconds = 2.0) { testsupport::nextRewardedShow(o, seconds); }
    void UseUpTheAd() { ASSERT_TRUE(testsupport::useUpTheRewardedAd(*app_, 30)); }
    static engine::Ref<FullScreenButton> Catcher() {
        return engine::World::findFirstActive<FullScreenButton>();
    }
    void Tap() {
        auto catcher = Catcher();
        ASSERT_TRUE(catcher);
        engine::ui::click(catcher->button);
        Frames(1);
    }
    // Sets the ad up for the outcome, then the player touches the item.
    void TouchWith(Outcome o, engine::Ref<ItemBase> item) {
        if (o == Outcome::NotReady) UseUpTheAd();
        if (o != Outcome::NotReady) NextShow(o, o == Outcome::Tapped ? 30.0 : 2.0);
        StateOf(0)->EnterItem(item);
    }
    // Until the request has settled: the button is gone and the race runs.
    bool Settled() { return !Catcher() && engine::Time::timeScale() == 1.0; }
    // What the player does once the ad is up: taps the button at once (Tapped), or, when the ad
    // was closed before its reward, finds the race still frozen under the button and taps it.
    void ThroughTheAd(Outcome o) {
        if (o == Outcome::Tapped) Tap();
        if (o != Outcome::ClosedEarly) return;
        ASSERT_TRUE(RunUntil([] { return !platform::sdk::ads().fullScreenAdOnScreen(); }, 60 * 5));
        Frames(60 * 3);
        ASSERT_TRUE(Catcher()) << "the button stays after an early close";
        EXPECT_EQ(engine::Time::timeScale(), 0.0) << "the race stays frozen until the tap";
        Tap();
    }
};

class SpeedUpTest : public RewardItemTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(SpeedUpTest, OnlyARewardedAdSpeedsUpAndEveryOtherEndResumesTheRaceAndKeepsTheItem) {
    const Outcome o = GetParam();
    SetParameter("move_speedup_time", 5.0f);
    RaceWithAds([](StageContentDTO& row, StageContentDTO&) { row.IsShowSpeedup = 1; });
    auto item = engine::World::findFirstActive<SpeedUpItem>();
    ASSERT_TRUE(item);
    auto& player = ModelOf(0);

    TouchWith(o, item);
    if (o != Outcome::NotReady) {
        ASSERT_TRUE(Catcher()) << Name(o);
        EXPECT_EQ(engine::Time::timeScale(), 0.0) << Name(o);
    }
    ThroughTheAd(o);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 60 * 5)) << Name(o);
    EXPECT_EQ(player.IsSpeedUp(), o == Outcome::Rewarded) << Name(o);
    if (o == Outcome::Tapped) {
        // The ad's own end comes later and changes nothing.
        Frames(60 * 31);
        EXPECT_FALSE(player.IsSpeedUp());
        EXPECT_EQ(engine::Time::timeScale(), 1.0);
    }
    if (o != Outcome::Rewarded) {
        Frames(60);
        EXPECT_TRUE(item->gameObject().activeSelf()) << Name(o);
        EXPECT_FALSE(item->_isGotItem) << Name(o);
        return;
    }
    // The seconds the race stood frozen under the ad do not count.
    Frames(60 * 4 + 50);
    EXPECT_TRUE(player.IsSpeedUp());
    EXPECT_FALSE(item->gameObject().activeSelf());  // pressed, then shrunk away
    Frames(15);
    EXPECT_FALSE(player.IsSpeedUp());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SpeedUpTest,
                         ::testing::Values(Outcome::Rewarded, Outcome::ClosedEarly, Outcome::DisplayFailed,
                                           Outcome::NotReady, Outcome::Tapped),
                         [](const auto& info) { return testsupport::caseName(Name(info.param)); });

TEST_F(RewardItemTest, WhileSpedUpAnotherTouchPressesTheButtonButShowsNoAd) {
    RaceWithAds([](StageContentDTO& row, StageContentDTO&) { row.IsShowSpeedup = 1; });
    auto item = engine::World::findFirstActive<SpeedUpItem>();
    TouchWith(Outcome::Rewarded, item);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 60 * 5));
    ASSERT_TRUE(ModelOf(0).IsSpeedUp());
    ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsRewardReady(); }, 60));

    auto second = engine::instantiateAs<SpeedUpItem>(
        engine::Resources::load<engine::Prefab>(game::content::race::CourseItemTemplates::SpeedUpItemPath));
    ASSERT_TRUE(second);
    const float rest = second->_button->localPosition().y;
    StateOf(0)->EnterItem(second);
    EXPECT_FALSE(Catcher());
    Frames(31);
    EXPECT_NEAR(second->_button->localPosition().y, rest - 0.2f, 1e-4f);
    StateOf(0)->ExitItem(second);
    Frames(31);
    EXPECT_NEAR(second->_button->localPosition().y, rest, 1e-4f);
    EXPECT_TRUE(second->gameObject().activeSelf());
}

// The press sinks the button 0.2 below where it stands: touched again while it still rises from
// the last press, it goes down from that height, not to a fixed one.
TEST_F(RewardItemTest, ATouchWhileTheButtonRisesSinksItFromWhereItStands) {
    RaceWithAds([](StageContentDTO& row, StageContentDTO&) { row.IsShowSpeedup = 1; });
    auto item = engine::instantiateAs<SpeedUpItem>(
        engine::Resources::load<engine::Prefab>(game::content::race::CourseItemTemplates::SpeedUpItemPath));
    ASSERT_TRUE(item);
    auto& button = *item->_button;
    const float rest = button.localPosition().y;
    item->OnHitCharacter({}, Runner(0)->Model);
    Frames(31);
    ASSERT_NEAR(button.localPosition().y, rest - 0.2f, 1e-4f);
    item->OnExitCharacter({}, Runner(0)->Model);
    Frames(10);
    const float rising = button.localPosition().y;
    ASSERT_GT(rising, rest - 0.2f + 0.01f);
    ASSERT_LT(rising, rest - 0.01f);
    item->OnHitCharacter({}, Runner(0)->Model);
    Frames(31);
    EXPECT_NEAR(button.localPosition().y, rising - 0.2f, 1e-4f);
    EXPECT_TRUE(item->_isPressedButton);
}

// A touch without an ad still runs the effect for its time, and a running effect is not
// restarted: the next touch within that time shows no ad even once one has loaded.
TEST_F(RewardItemTest, ATouchWithoutAnAdKeepsTheNextTouchWithinTheSpeedUpTimeFromShowingOne) {
    SetParameter("move_speedup_time", 12.0f);
    RaceWithAds([](StageContentDTO& row, StageContentDTO&) { row.IsShowSpeedup = 1; });
    auto item = engine::World::findFirstActive<SpeedUpItem>();
    TouchWith(Outcome::NotReady, item);
    EXPECT_FALSE(Catcher());
    const int64_t touchedAt = engine::Time::frame();
    platform::sdk::ads().script().load.clear();
    ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsRewardReady(); }, 60 * 10));
    StateOf(0)->ExitItem(item);
    StateOf(0)->EnterItem(item);
    EXPECT_FALSE(Catcher());
    Frames(60 * 12 - static_cast<int>(engine::Time::frame() - touchedAt) + 1);
    StateOf(0)->ExitItem(item);
    NextShow(Outcome::Rewarded);
    StateOf(0)->EnterItem(item);
    EXPECT_TRUE(Catcher());
}

class ShortCutTest : public RewardItemTest, public ::testing::WithParamInterface<Outcome> {
protected:
    void RaceWithPortals() {
        RaceWithAds([](StageContentDTO& row, StageContentDTO& last) {
            row.IsShowShortcut = 1;
            last.IsShowShortcut = 2;  // would lead into the goal field: never shown
        });
    }
    static engine::Ref<ShortCutItem> ButtonOf(const engine::Ref<ShortCutGimmick>& portal) {
        auto t = portal ? portal->transform().find("ShortCutButton") : nullptr;
        return t ? t->gameObject().getComponent<ShortCutItem>() : engine::Ref<ShortCutItem>();
    }
};

TEST_P(ShortCutTest, ARewardWalksThePlayerToTheNextFieldFullAndAnyOtherEndLeavesItWhereItIs) {
    const Outcome o = GetParam();
    RaceWithPortals();
    auto& f0 = *Course().FieldList[0];
    auto& f1 = *Course().FieldList[1];
    auto item = ButtonOf(f0.EntryShortCutGimmick);
    ASSERT_TRUE(item && item->gameObject().activeInHierarchy());
    auto& player = ModelOf(0);
    player.SetBlockCount(0);

    TouchWith(o, item);
    ThroughTheAd(o);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 60 * 5)) << Name(o);
    if (o != Outcome::Rewarded) {
        Frames(60 * (o == Outcome::Tapped ? 31 : 1));
        EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::Normal) << Name(o);
        EXPECT_EQ(player.FieldLevel.value(), 0) << Name(o);
        EXPECT_EQ(player.BlockCount.value(), 0) << Name(o);
        EXPECT_FALSE(item->_isGotItem) << Name(o);
        EXPECT_TRUE(item->gameObject().activeSelf()) << Name(o);
        // Stepping on it again offers the ad again.
        StateOf(0)->ExitItem(item);
        platform::sdk::ads().script().load.clear();
        ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsRewardReady(); }, 60 * 20)) << Name(o);
        NextShow(Outcome::Rewarded);
        StateOf(0)->EnterItem(item);
        EXPECT_TRUE(Catcher()) << Name(o);
        ASSERT_TRUE(RunUntil([&] { return Settled(); }, 60 * 5)) << Name(o);
    }
    ASSERT_TRUE(RunUntil([&] { return player.FieldLevel.value() == 1; }, 60 * 10)) << Name(o);
    EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::Normal);
    EXPECT_EQ(player.CurrentField, Course().FieldList[1]);
    EXPECT_EQ(player.CurrentGimmick, player.MyGimmickList[1]);
    EXPECT_EQ(player.BlockCount.value(), player.LimitBlockCount);
    const engine::Vec3 at = Runner(0)->transform().position();
    const engine::Vec3 doorway = f1.ExitShortCutGimmick->DoorwayPointPosition();
    EXPECT_NEAR(at.x, doorway.x, 0.3f);
    EXPECT_NEAR(at.z, doorway.z, 0.3f);
    EXPECT_FALSE(player.MyGimmickList[0]->IsComplete);
    Frames(60);
    EXPECT_FALSE(item->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ShortCutTest,
                         ::testing::Values(Outcome::Rewarded, Outcome::ClosedEarly, Outcome::DisplayFailed,
                                           Outcome::NotReady, Outcome::Tapped),
                         [](const auto& info) { return testsupport::caseName(Name(info.param)); });

// A short-cut button without a portal pair onward (its field's pair is off, or the next field is
// the goal): no press, no ad, the runner stays.
TEST_F(ShortCutTest, AButtonLeadingNowhereIsIgnored) {
    RaceWithAds([](StageContentDTO&, StageContentDTO& last) { last.IsShowShortcut = 1; });
    auto& player = ModelOf(0);
    struct Case {
        const char* what;
        int level;
        engine::Ref<ShortCutItem> item;
    };
    const Case cases[] = {
        {"no pair on its field", 0, ButtonOf(Course().FieldList[0]->EntryShortCutGimmickL)},
        {"the last field", 1, ButtonOf(Course().FieldList[1]->EntryShortCutGimmickL)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.item) << c.what;
        player.SetFieldLevel(c.level);
        const float rest = c.item->_button->localPosition().y;
        StateOf(0)->EnterItem(c.item);
        EXPECT_FALSE(Catcher()) << c.what;
        EXPECT_EQ(engine::Time::timeScale(), 1.0) << c.what;
        Frames(40);
        EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::Normal) << c.what;
        EXPECT_EQ(player.FieldLevel.value(), c.level) << c.what;
        EXPECT_FALSE(c.item->IsPressedButton) << c.what;
        EXPECT_NEAR(c.item->_button->localPosition().y, rest, 1e-4f) << c.what;
        EXPECT_TRUE(Service::Ad()->IsRewardReady()) << c.what;
    }
}

}  // namespace
