// The player profile on a real database: first-launch values, write-through saves that a later
// process reads back, balances at their limits, launch times.
#include <gtest/gtest.h>

#include <climits>
#include <regex>

#include "engine/core/WallClock.h"
#include "game/base/LogCapture.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/services/PlayerServiceFixture.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "platform/sdk/appplatform/AppPlatform.h"

namespace {

using core_services_test::ServicesTest;

// Each test has a service of its own on which Init has not run yet, so it can arrange the stored
// row first and decide itself when the profile is set up.
class PlayerServiceTest : public ServicesTest {
protected:
    PlayerService player;
};

TEST_F(PlayerServiceTest, FirstLaunchFillsTheNewRowAndSavesItOnce) {
    // Starts counting the saves of this table, with the result in saves_. The first launch fills
    // many fields but must write the row once.
    CountSaves("player_info");
    player.Init();
    EXPECT_EQ(saves_, 1);

    // Begins with the table's seed record and changes only the fields a first launch sets.
    // Comparing whole records then also catches a field that was changed without being listed
    // here.
    PlayerInfoDTO expected = Db().Player.PlayerInfo.SeedRecord();
    expected.SeVolume = 1.0f;
    expected.BgmVolume = 1.0f;
    expected.IsFirstReview = true;
    expected.IsTutorial = true;
    expected.PlayerName = "Player";
    expected.MasterEnv = "prd";
    expected.CurrentStageNum = 1;
    expected.PlayerSkinId = 1;
    expected.PlayerItemId = 1;
    expected.IsShareMyData = true;
    expected.IsLaunchFirst = true;
    // The id is random, so its shape is checked and the value is then copied into the expected
    // record. The pattern is a version 4 UUID: a 4 opens the third group, and 8, 9, a or b the
    // fourth.
    const std::string userId = Info().UserId;
    EXPECT_TRUE(std::regex_match(
        userId, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << userId;
    expected.UserId = userId;
    EXPECT_EQ(Info(), expected);
    EXPECT_FALSE(player.Sound());
    EXPECT_FALSE(player.Vibe());

    // What the file holds is what a later launch reads.
    DBModel later;
    // A second model loads the row from the database, apart from the one the service has been
    // writing through.
    ASSERT_TRUE(later.Player.CacheFromDB());
    EXPECT_EQ(*later.Player.PlayerInfo.Value(), expected);

    // A second Init on the same profile changes and saves nothing.
    player.Init();
    EXPECT_EQ(saves_, 1);
    EXPECT_EQ(Info().UserId, userId);
}

TEST_F(PlayerServiceTest, ProfileWithoutUserIdGetsOnlyAnId) {
    Info().MasterEnv = "stg";
    Info().Coin = 40;
    // "0" counts as no id. The environment is already filled in, so this is not a first launch and
    // the first-launch values must not be written over the profile.
    Info().UserId = "0";
    const PlayerInfoDTO before = Info();
    CountSaves("player_info");
    player.Init();
    EXPECT_EQ(saves_, 1);
    // A UUID in text form has 32 hex digits and 4 hyphens.
    EXPECT_EQ(Info().UserId.size(), 36u);
    PlayerInfoDTO expected = before;
    expected.UserId = Info().UserId;
    EXPECT_EQ(Info(), expected);
}

// Reproducible runs (racesim, whole-flow tests) name the id; it is taken as it stands.
class ConfiguredUserIdTest : public PlayerServiceTest {
protected:
    void ConfigureApp(engine::AppConfig& c) override { c.userId = "race-sim-user"; }
};

TEST_F(ConfiguredUserIdTest, AConfiguredIdIsTheNewProfilesId) {
    player.Init();
    EXPECT_EQ(Info().UserId, "race-sim-user");
    // Taking the id away makes Init assign one again. It has to be the configured name both times
    // and never a random one.
    Info().UserId = "0";
    player.Init();
    EXPECT_EQ(Info().UserId, "race-sim-user");
}

TEST_F(PlayerServiceTest, CoinBalanceAtItsLimits) {
    struct Case {
        const char* name;
        int balance;
        bool pay;  // PayCoin, else AddCoin
        int amount;
        int result;  // AddCoin's result, or PayCoin's as 0/1
        int after;
        bool saved;
    };
    // Adding stops at the largest int: INT_MAX - 2 plus 5 gives INT_MAX instead of overflowing.
    // Adding zero is allowed and still saves. Negative amounts are refused both ways, otherwise
    // paying -5 would raise the balance; INT_MIN is tried because it has no positive counterpart
    // in an int. A refused call changes nothing and saves nothing.
    const Case cases[] = {
        {"add", 10, false, 5, 15, 15, true},
        {"add zero saves and gives the balance", 10, false, 0, 10, 10, true},
        {"add negative is refused", 10, false, -3, 0, 10, false},
        {"add stops at the largest int", INT_MAX - 2, false, 5, INT_MAX, INT_MAX, true},
        {"add the largest int to a full purse", INT_MAX, false, INT_MAX, INT_MAX, INT_MAX, true},
        {"pay", 10, true, 4, 1, 6, true},
        {"pay exactly the balance", 10, true, 10, 1, 0, true},
        {"pay more than the balance", 10, true, 11, 0, 10, false},
        {"pay a negative amount is refused", 10, true, -5, 0, 10, false},
        {"pay INT_MIN is refused", 10, true, INT_MIN, 0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Info().Coin = c.balance;
        // Starts the count again for each case, so the expected number is 1 or 0 and not a running
        // total.
        CountSaves("player_info");
        // Folds the yes or no of PayCoin into 1 or 0, so that both methods can share one result
        // column.
        const int result = c.pay ? (player.PayCoin(c.amount) ? 1 : 0) : player.AddCoin(c.amount);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(player.Coin(), c.after);
        EXPECT_EQ(saves_, c.saved ? 1 : 0);
    }
}

TEST_F(PlayerServiceTest, EveryChangeIsInTheFileAtOnceForTheNextProcess) {
    // Init gives stage 1 and no coins, which the calls below build on: 250 - 50 leaves 200 coins,
    // two steps lead to stage 3, and two skin appeals less one leave 1.
    player.Init();
    player.AddCoin(250);
    EXPECT_TRUE(player.PayCoin(50));
    player.InCreaseCurrentStageNum();
    player.InCreaseCurrentStageNum();
    player.SwitchEnableSound();
    player.SwitchEnableVibe();
    player.SetNoti(true);
    player.SetShareMyData(false);
    // A quote and a piece of SQL in the name. It has to be stored as plain text and come back
    // unchanged, with the table intact.
    player.SetPlayerName("Ann O'Neil; DROP TABLE player_info");
    player.SetKey(3);
    player.SetPlayerSkinId(7);
    player.SetAgreeServiceTerms(true);
    player.AddSkinAppealCount();
    player.AddSkinAppealCount();
    player.DecreaseSkinAppealCount();
    player.SetLastSendStartOrderId(2);
    player.AddToPlayerNormalSkinParamCount(30);
    // Written only by the table's next save.
    player.AddToPlayerItemParamCount(9);

    // Reads the columns from the stored file as text, so values that are only in this model's
    // memory do not show up here.
    auto stored = StoredPlayerInfoFromAnotherProcess(
        {"coin", "current_stage_num", "enable_sound", "enable_vibe", "enable_noti", "is_share_my_data",
         "player_name", "key", "player_skin_id", "is_agree_service_terms", "skin_appeal_count",
         "last_send_start_order_id", "player_normal_skin_param_count", "player_item_param_count"});
    // The item progress of 9 is still "0" in the file, because its method changes only the row in
    // memory. The skin progress of 30 was saved at once.
    const std::map<std::string, std::string> expected = {
        {"coin", "200"},
        {"current_stage_num", "3"},
        {"enable_sound", "1"},
        {"enable_vibe", "1"},
        {"enable_noti", "1"},
        {"is_share_my_data", "0"},
        {"player_name", "Ann O'Neil; DROP TABLE player_info"},
        {"key", "3"},
        {"player_skin_id", "7"},
        {"is_agree_service_terms", "1"},
        {"skin_appeal_count", "1"},
        {"last_send_start_order_id", "2"},
        {"player_normal_skin_param_count", "30"},
        {"player_item_param_count", "0"},
    };
    EXPECT_EQ(stored, expected);

    // The next save of the table (any setter) carries the unsaved item progress along.
    player.SetPlayerItemId(2);
    stored = StoredPlayerInfoFromAnotherProcess({"player_item_param_count", "player_item_id"});
    EXPECT_EQ(stored["player_item_param_count"], "9");
    EXPECT_EQ(stored["player_item_id"], "2");

    // The settings switches flip back.
    player.SwitchEnableSound();
    // Sound is flipped back by the switch and vibration is set directly; both ways have to reach
    // the file.
    player.SetVibe(false);
    stored = StoredPlayerInfoFromAnotherProcess({"enable_sound", "enable_vibe"});
    EXPECT_EQ(stored["enable_sound"], "0");
    EXPECT_EQ(stored["enable_vibe"], "0");
}

TEST_F(PlayerServiceTest, WithoutADatabaseRowReadsAreEmptyAndWritesDoNothing) {
    ResetDatabaseModel();  // as before the database is initialised
    CountSaves("player_info");
    player.Init();
    EXPECT_EQ(player.AddCoin(5), 0);
    // Zero would be covered by a balance of zero, so the refusal comes from the missing row and
    // not from the amount.
    EXPECT_FALSE(player.PayCoin(0));
    player.InCreaseCurrentStageNum();
    player.SaveTime();
    EXPECT_EQ(player.Coin(), 0);
    EXPECT_EQ(player.CurrentStageNum(), 0);
    EXPECT_EQ(player.UserId(), "");
    // Counted over all the calls above: without a row not one of them may save the table.
    EXPECT_EQ(saves_, 0);
}

TEST_F(PlayerServiceTest, LaunchTimesRecordTheFirstBootOnce) {
    engine::WallClock::setVirtualNow(1750000000);
    // The expected time comes from the same function the service's clock goes through, so the test
    // does not depend on how that function presents the time.
    const int64_t first = QFTimeUtil::GetNow();
    // Sets the start of this session only; the first boot stays at 0 until SaveTime.
    player.SaveGameStartTime();
    EXPECT_EQ(player.GameStartedAt(), first);
    EXPECT_EQ(player.FirstBootTime(), 0);
    CountSaves("player_info");
    player.SaveTime();
    EXPECT_EQ(saves_, 1);
    EXPECT_EQ(player.FirstBootTime(), first);

    // 86400 seconds later, which is the next day. The start time has to move on while the first
    // boot keeps the earlier value.
    engine::WallClock::setVirtualNow(1750086400);
    const int64_t second = QFTimeUtil::GetNow();
    ASSERT_NE(second, first);
    player.SaveTime();
    EXPECT_EQ(player.GameStartedAt(), second);
    EXPECT_EQ(player.FirstBootTime(), first);

    // A corrupt (negative) first boot is taken as none, as the start-up reads it.
    Info().FirstBootTime = -5;
    // With -5 stored, the current time is taken as the first boot. A check for zero alone would
    // keep the negative value.
    player.SaveTime();
    EXPECT_EQ(player.FirstBootTime(), second);
    auto stored = StoredPlayerInfoFromAnotherProcess({"first_boot_time", "game_started_at"});
    EXPECT_EQ(stored["first_boot_time"], std::to_string(second));
    EXPECT_EQ(stored["game_started_at"], std::to_string(second));
}

TEST_F(PlayerServiceTest, VolumeSettersReachTheAudioManagerAndTheRow) {
    // The missing audio manager must not keep the setter from writing the row.
    player.SetSeVolume(0.75f);  // no audio manager loaded: only the row
    EXPECT_FLOAT_EQ(player.SeVolume(), 0.75f);

    auto audio = engine::GameObject::create("Audio")->addComponent<QFAudioManager>();
    // These values are exact in binary, so the stored text is simply "0.25" and "0.5".
    player.SetSeVolume(0.25f);
    player.SetBgmVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->SeVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->BgmVolume(), 0.5f);
    EXPECT_FLOAT_EQ(player.SeVolume(), 0.25f);
    EXPECT_FLOAT_EQ(player.BgmVolume(), 0.5f);
    auto stored = StoredPlayerInfoFromAnotherProcess({"se_volume", "bgm_volume"});
    EXPECT_EQ(stored["se_volume"], "0.25");
    EXPECT_EQ(stored["bgm_volume"], "0.5");
}

TEST_F(PlayerServiceTest, MasterEnvironmentFromTheRemoteConfiguration) {
    // The fixture's manager is given just the two services that SetMasterEnv reaches through the
    // Service look-up: one for the remote value, the other to receive the environment.
    gm_->FirebaseService = std::make_shared<FirebaseService>();
    gm_->AnalyticsService = std::make_shared<AnalyticsService>();
    player.Init();
    struct Case {
        std::string stored;
        std::string remote;
        std::string chosen;
        bool versionReset;
    };
    // "prdCtrl" is played as prd, so a profile on prd sees no change and keeps its version.
    // Changing to another environment sets the version back to 0. "PRD" is not a known name
    // because case matters; it falls back to prd, which still differs from the stored "stg" and
    // resets the version.
    const Case cases[] = {
        {"prd", "prd", "prd", false},
        {"prd", "prdCtrl", "prd", false},
        {"prd", "testA", "testA", true},
        {"testA", "testA", "testA", false},
        {"testA", "prd", "prd", true},
        {"stg", "PRD", "prd", true},  // unknown values are the default environment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + " -> " + c.remote);
        Info().MasterEnv = c.stored;
        // Any value other than zero will do; it makes a reset visible.
        Info().GameVersion = 7;
        platform::sdk::appPlatform().setDefaults({{"masterEnv", c.remote}});
        // Cleared for each case, so that the property found below was sent by this call and not by
        // the case before.
        platform::sdk::recorder().clear();
        CountSaves("player_info");
        LogCapture log;
        EXPECT_EQ(player.SetMasterEnv(), c.chosen);
        const std::string logged = log.Take();
        // One save in each case, even when the environment stays the same.
        EXPECT_EQ(saves_, 1);
        EXPECT_EQ(player.MasterEnv(), c.chosen);
        EXPECT_EQ(player.GameVersion(), c.versionReset ? 0 : 7);
        // The message about the reset must be there exactly when the version was reset, so its
        // absence is checked as well.
        EXPECT_EQ(logged.find("マスター環境が" + c.stored + " => " + c.chosen +
                              "変更されたのでGameVersionをリセットする") != std::string::npos,
                  c.versionReset)
            << logged;
        // Analytics and the user property get the value the configuration handed over.
        EXPECT_EQ(Service::Analytics()->MasterEnv, Service::Firebase()->GetRemoteConfigValue("masterEnv"));
        const auto* property = platform::sdk::recorder().last("appPlatform.setUserProperty");
        // Stops the test here when the call is missing, since the pointer is used on the next
        // lines.
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->args["name"], "target_master");
        EXPECT_EQ(property->args["value"], Service::Analytics()->MasterEnv);
    }
    // The row as the last case leaves it: "stg" was replaced by prd and the version was reset.
    EXPECT_EQ(StoredPlayerInfoFromAnotherProcess({"master_env", "game_version"}),
              (std::map<std::string, std::string>{{"master_env", "prd"}, {"game_version", "0"}}));
}

TEST_F(PlayerServiceTest, MasterEnvironmentWithoutThePlatformSdkIsTheDefault) {
    player.Init();
    // Differs from the default, so that SetMasterEnv has a stored environment to replace. No
    // Firebase service is handed to the manager in this test, which leaves no remote value to
    // read.
    Info().MasterEnv = "testB";
    EXPECT_EQ(player.GetABTestMasterEnv(), "prd");
    EXPECT_EQ(player.SetMasterEnv(), "prd");
    EXPECT_EQ(player.GameVersion(), 0);
}

}  // namespace
