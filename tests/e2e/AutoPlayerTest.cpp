// voltkin --autoplay's player over the real start-up and screens, with the ad SDK's screens as a
// window has them (an ad stays up until it is closed, the consent form until it is answered): in
// each region it answers what the start-up asks and reaches the race, and on the way to the next
// stage it closes what the SDK shows and takes no offer that pays with an ad.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LoopbackGame.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/World.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/Screens.h"
#include "game/screens/ingame/InGameResults.h"
#include "game/screens/result/ClearPanel.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"
#include "tools/player/AutoPlayer.h"

namespace {

namespace fs = std::filesystem;
namespace sdk = platform::sdk;

struct RegionCase {
    const char* name;
    e2e::Region region;
    const char* timeZone;
    std::vector<std::string> popups;
};

const RegionCase kRegionCases[] = {
    {"Japan", e2e::kJapan, "Asia/Tokyo", {"PrivacyPolicyConsentPopup"}},
    {"Bavaria", {"DE", "BY"}, "Europe/Berlin", {"PrivacyPolicyConsentPopup"}},
    {"California",
     {"US", "CA"},
     "America/Los_Angeles",
     {"PrivacyPolicyConsentPopup", "AgeVerificationPopup"}},
    {"NewYork", {"US", "NY"}, "America/New_York", {"PrivacyPolicyConsentPopup", "AgeVerificationPopup"}},

};

class AutoPlay : public e2e::LoopbackGame {
protected:
    static void SetUpTestSuite() {
        const fs::path tree = Publish("cdn", {"prd"});
        ASSERT_FALSE(tree.empty());
        for (const RegionCase& c : kRegionCases) servers_[c.name] = Serve(tree, c.region);
    }
    void SetUp() override {
        results_ = InGameResults::OnResult().subscribe([this](const InGameResult& r) { told_.push_back(r); });
        hook_ = engine::addFrameHook(engine::Phase::Begin, engine::frameOrder::CommandLineInput,
                                     [this] { player_.Frame(); });
    }
    void TearDown() override {
        engine::removeFrameHook(hook_);
        results_.dispose();
        LoopbackGame::TearDown();
    }
    void RegisterScenes() override { Screens::Register(); }

    // A first launch there, the SDK's screens waiting for the player as in a window.
    void Start(const RegionCase& c, fs::path data = {}) {
        data_ = data.empty() ? NewDataFolder() : data;
        Launch(data_, servers_.at(c.name), c.timeZone);
        sdk::setInteractiveScreens(true);
    }
    static bool Racing() {
        auto race = InGameManager::I();
        return race && race->CurrentInGameState.value() == InGameState::Playing;
    }

    static inline std::map<std::string, std::string> servers_;
    fs::path data_;
    tools::player::AutoPlayer player_;
    engine::HookId hook_ = 0;
    std::vector<InGameResult> told_;
    engine::Disposable results_;
};

class AutoPlayRegions : public AutoPlay, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(AutoPlayRegions, AnswersWhatTheStartUpAsksAndStartsTheRace) {
    const RegionCase& c = GetParam();
    Start(c);
    ASSERT_TRUE(RunUntil(Racing, 60 * 60)) << "opened: " << testing::PrintToString(OpenedNames());
    EXPECT_EQ(OpenedNames(), c.popups);
    EXPECT_TRUE(Service::Player()->IsAgreeServiceTerms());
    auto& privacy = Singleton<PrivacySettingService>::I();
    if (privacy.IsShowAgeVerifyOptin()) {
        EXPECT_TRUE(privacy.IsVaildAge()) << "an age the rules take, " << privacy.CurrentAge();
    }
    if (std::string(c.name) == "Bavaria") {
        EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), 1u);
        EXPECT_EQ(sdk::recorder().count("ads.consentFlowCompleted"), 1u) << "the consent form answered";
    }
}

// Sharing switched off earlier: in a European time zone the data-sharing popup asks, and its
// affirmative answer is the switch on, then yes.
TEST_F(AutoPlay, AReturningPlayerWhoStoppedSharingIsAskedInEuropeAndAllowsIt) {
    const RegionCase& bavaria = kRegionCases[1];
    Start(bavaria);
    ASSERT_TRUE(RunUntil(Racing, 60 * 60));
    app_.reset();
    KeyValueStoreUtility::SetPersistentDataPath(data_.string());
    {
        DBModel stored;
        ASSERT_EQ(stored.InitNow(), SQLiteHelper::kOk) << stored.InitError();
        stored.Player.PlayerInfo.Value()->IsShareMyData = false;
        ASSERT_EQ(stored.Player.PlayerInfo.SaveAll(), SQLiteHelper::kOk);
    }
    Start(bavaria, data_);
    ASSERT_TRUE(RunUntil(Racing, 60 * 60)) << "opened: " << testing::PrintToString(OpenedNames());
    EXPECT_EQ(OpenedNames(), std::vector<std::string>{"GDPRConfigPopup"});
    EXPECT_TRUE(Service::Player()->IsShareMyData());
    EXPECT_EQ(sdk::ads().hasUserConsent(), std::optional<bool>(true)) << "the switch reaches the SDKs";
}

INSTANTIATE_TEST_SUITE_P(Regions, AutoPlayRegions, ::testing::ValuesIn(kRegionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three stages, each won (the rivals kept out of the goal): the gift is declined and the roulette left alone,
// so each clear pays its plain coins, and every full-screen ad the SDK shows (stage 3 has them) is closed
// once it may be.
TEST_F(AutoPlay, ClosesTheAdsItMeetsAndTakesNoOfferThatPaysWithAnAd) {
    Start(kRegionCases[0]);
    std::vector<int> panelCoins;
    int adsSeen = 0;
    bool adUp = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            KeepRivalsOutOfTheGoal();
            if (auto clear = engine::World::findFirstActive<ClearPanel>();
                clear && panelCoins.size() == told_.size())
                panelCoins.push_back(clear->_coinCount);
            const bool up = sdk::ads().fullScreenAdOnScreen().has_value();
            adsSeen += up && !adUp;
            adUp = up;
            return told_.size() == 3;
        },
        60 * 600))
        << "three results";
    ASSERT_EQ(panelCoins.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(told_[i].Type, ResultType::Clear) << i;
        EXPECT_EQ(told_[i].Coins, panelCoins[i]) << "the plain coins: no roulette";
    }
    EXPECT_GE(adsSeen, 1) << "an interstitial came on the way";
    EXPECT_EQ(Service::Skin()->GetPlayerSkinListCount(), 1) << "the gift declined: the default skin only";
    // The race's speed-up floor buttons show their ad when the runner crosses them, as racesim's
    // built-in player crosses them; no screen's reward is asked for.
    std::vector<std::string> rewards;
    for (const auto& call : sdk::recorder().named("gameAnalytics.newDesignEvent"))
        if (const std::string id = call.args.value("id", ""); id.rfind("Reward:", 0) == 0)
            rewards.push_back(id);
    for (const auto& id : rewards) EXPECT_EQ(id, "Reward:SpeedUp");
    EXPECT_EQ(sdk::recorder().count("ads.showInterstitial") + sdk::recorder().count("ads.showRewarded"),
              static_cast<size_t>(adsSeen))
        << "every ad asked for came on screen";
    EXPECT_FALSE(sdk::ads().fullScreenAdOnScreen()) << "nothing left on screen";
}

}  // namespace
