// The event catalogue as the analytics and attribution SDKs receive it, and the counters the
// analytics service keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/AdServicesFixture.h"

namespace {

using namespace ads_services_test;
namespace sdk = platform::sdk;

class AnalyticsServiceTest : public AdServicesTest {
protected:
    // The base set-up comes first because the services need its environment. If the services fail
    // to start, GoogleTest skips the test body, so the tests can use them without checking again.
    void SetUp() override {
        AdServicesTest::SetUp();
        ASSERT_TRUE(StartServices());
        Service::Analytics()->InitAnalyticsSDK();
    }

    // Returns the whole list sent so far, so tests compare its growth or look at its end, not at
    // the total.
    std::vector<std::string> Sent() const { return sdk::gameAnalytics().sentIds(); }
};

// Sends each catalogue entry through the real service and compares the id the SDK got. These
// strings are what reports are keyed on, so a change in spelling or padding would split an event's
// history.
TEST_F(AnalyticsServiceTest, DesignEventIdsOfTheCatalogue) {
    struct Case {
        std::function<void(AnalyticsService&)> send;
        const char* id;
    };
    // Stage numbers are padded to at least four digits, never cut: 7 gives 0007 and 12345 stays
    // whole. The seconds in PlayTime and the skin count are not padded.
    const Case cases[] = {
        {[](AnalyticsService& a) { a.SendClearEvent(7); }, "Clear:0007"},
        {[](AnalyticsService& a) { a.SendClearEvent(12345); }, "Clear:12345"},
        {[](AnalyticsService& a) { a.SendStartEvent(123); }, "Start:0123"},
        {[](AnalyticsService& a) { a.SendLoseEvent(1); }, "Lose:0001"},
        {[](AnalyticsService& a) { a.SendPlayTime(7, 40); }, "PlayTime0007:40s"},
        {[](AnalyticsService& a) { a.SendGimmickCount(7, 2); }, "Gimmick0007:0002"},
        {[](AnalyticsService& a) { a.SendInGameInter(30); }, "InGameInter:0030"},
        {[](AnalyticsService& a) { a.SendInterType(InterType::StartGame); }, "Inter:StartGame"},
        {[](AnalyticsService& a) { a.SendInterType(InterType::HomeLeave); }, "Inter:HomeLeave"},
        {[](AnalyticsService& a) { a.SendRewardType(RewardType::BoostStart); }, "Reward:BoostStart"},
        {[](AnalyticsService& a) { a.SendRewardType(RewardType::SessionClaim); }, "Reward:SessionClaim"},
        {[](AnalyticsService& a) { a.SendShowAds(AdsType::Interstitial); }, "Ads:Interstitial"},
        {[](AnalyticsService& a) { a.SendShowAds(AdsType::Reward); }, "Ads:Reward"},
        {[](AnalyticsService& a) { a.SendSkinPossessionCount(3); }, "UnlockSkinCount:3"},
        {[](AnalyticsService& a) { a.SendShowMaxDebugMenuEvent(); }, "ShowMaxDebugMenu"},
        {[](AnalyticsService& a) { a.SendEvent(std::string(AnalyticsService::OpenPrivacyPopup)); },
         "Privacy:OpenPrivacyPopup"},
        {[](AnalyticsService& a) { a.SendEvent(std::string(AnalyticsService::SetDoNotSellOrShare)); },
         "Privacy:DoNotSellOrShare"},
        {[](AnalyticsService& a) { a.SendResultStage(9, AnalyticsService::ResultType::Retry); },
         "Retry:0009"},
    };
    for (const Case& c : cases) {
        const size_t before = Sent().size();
        c.send(*Service::Analytics());
        const auto sent = Sent();
        // Fatal on purpose: if nothing was sent, back() below would read an earlier event, or an
        // empty list.
        ASSERT_EQ(sent.size(), before + 1) << c.id << ": exactly one event";
        EXPECT_EQ(sent.back(), c.id);
    }
}

TEST_F(AnalyticsServiceTest, EveryEnumerationValueHasItsName) {
    EXPECT_EQ(ToString(InterType::InGameTimer), "InGameTimer");
    EXPECT_EQ(ToString(InterType::Lose), "Lose");
    // The position in this list is the enumeration's numeric value, so inserting or reordering a
    // RewardType moves the names after it and fails here.
    const char* rewards[] = {"None",       "Skip",        "GachaSkin",     "PopupItem",
                             "GachaItem",  "TreasureKey", "ClearRoulette", "PopupSkin",
                             "BoostStart", "UnlockSkin",  "LoseCoin",      "SkipLevel",
                             "SpeedUp",    "ShortCut",    "SessionReward", "SessionClaim"};
    for (int i = 0; i <= 15; ++i) EXPECT_EQ(ToString(static_cast<RewardType>(i)), rewards[i]) << i;
    EXPECT_EQ(ToString(AdsType::Rectangle), "Rectangle");
}

// Two rules can send the event: the stage is listed in the table, or it is a multiple of the
// interval parameter. A stage that meets neither sends nothing.
TEST_F(AnalyticsServiceTest, AttributionClearEventForListedStagesAndEveryInterval) {
    auto& tenjin = sdk::Attribution::instance(kTenjinKey);
    for (int id : {7, 20}) {
        TenjinEventDTO row;
        row.Id = static_cast<int>(Db().Game.TenjinEvent.Cache.size()) + 1;
        // The stage number is matched against OrderId; Id is just a running row number.
        row.OrderId = id;
        Db().Game.TenjinEvent.Cache.push_back(row);
    }
    auto clearsFor = [&](float interval, std::vector<int> stages) {
        SetParameter("interval_tenjin_clear_event", interval);
        // The SDK keeps events from earlier calls, so only the names added after this point are
        // returned.
        const size_t before = tenjin.sentNames().size();
        for (int s : stages) Service::Analytics()->SendTenjinClearEvent(s);
        const auto names = tenjin.sentNames();
        return std::vector<std::string>(names.begin() + static_cast<long>(before), names.end());
    };
    // An interval of 0 switches the interval rule off, leaving the listed stages 7 and 20.
    EXPECT_EQ(clearsFor(0, {5, 6, 7, 8, 20}), (std::vector<std::string>{"Stage_Clear_7", "Stage_Clear_20"}));
    // With interval 5, stages 5, 10 and 15 pass as multiples and 7 because it is listed; 6 and 12
    // are neither.
    EXPECT_EQ(
        clearsFor(5, {5, 6, 7, 10, 12, 15}),
        (std::vector<std::string>{"Stage_Clear_5", "Stage_Clear_7", "Stage_Clear_10", "Stage_Clear_15"}));
}

TEST_F(AnalyticsServiceTest, SdkStartCarriesUserIdAndTheRawEnvironment) {
    EXPECT_TRUE(sdk::gameAnalytics().initialized());
    EXPECT_EQ(sdk::gameAnalytics().customId(), Info().UserId);
    // The service passes this name on unchanged as the custom dimension; it has to be set before
    // the SDK start that reads it.
    Service::Analytics()->MasterEnv = "prdCtrl";
    Service::Analytics()->InitAnalyticsSDK();
    EXPECT_EQ(sdk::gameAnalytics().customDimension01(), "prdCtrl");
}

// Each call raises a counter and stores it without a separate save, so a count survives if the
// game is closed straight afterwards.
TEST_F(AnalyticsServiceTest, CountersAreSavedAtOnce) {
    auto& analytics = *Service::Analytics();
    analytics.IncreaseAppStartCount();
    analytics.IncreaseAppStartCount();
    analytics.SendPlayCountEvent();
    analytics.SendStartUpCountEvent();
    EXPECT_EQ(analytics.AppStartCount(), 2);
    // The suffix is the count after the increase, so the first event ends in 1, not 0.
    EXPECT_EQ(Sent().back(), "OutGame_StartUpCount_1");
    EXPECT_EQ(Sent()[Sent().size() - 2], "InGame_PlayCount_1");
    // A new model reads from the database, not from the service's memory, which is what shows that
    // the counters were saved.
    DBModel stored;
    ASSERT_TRUE(stored.Player.CacheFromDB());
    EXPECT_EQ(stored.Player.PlayerAnalytics.Value()->AppStartCount, 2);
    EXPECT_EQ(stored.Player.PlayerAnalytics.Value()->InGamePlayCount, 1);
    EXPECT_EQ(stored.Player.PlayerAnalytics.Value()->OutGameStartUpCount, 1);
}

TEST_F(AnalyticsServiceTest, SharingSwitchGovernsSubmission) {
    Service::Analytics()->SetShareMyData(false);
    Service::Analytics()->SendClearEvent(1);
    EXPECT_EQ(sdk::gameAnalytics().advertisingIdTracking(), false);
    // With sharing off the call still reaches the SDK, which records the event but marks it as
    // dropped.
    EXPECT_EQ(sdk::gameAnalytics().events().back().dropped, true);
    Service::Analytics()->SetShareMyData(true);
    Service::Analytics()->SendClearEvent(2);
    // Sending works again as soon as the switch is back on, with no new SDK start.
    EXPECT_EQ(Sent().back(), "Clear:0002");
}

// Needs no fixture, because D4 is static and depends only on its argument.
TEST(AnalyticsD4, PadsToFourDigits) {
    EXPECT_EQ(AnalyticsService::D4(0), "0000");
    EXPECT_EQ(AnalyticsService::D4(7), "0007");
    EXPECT_EQ(AnalyticsService::D4(9999), "9999");
    EXPECT_EQ(AnalyticsService::D4(12345), "12345");
    // The minus sign is not counted among the four digits, so the result has five characters.
    EXPECT_EQ(AnalyticsService::D4(-7), "-0007");
}

}  // namespace
