// What each row does, headless, without the game's scenes: the ads shown through the simulated
// SDK, the test crash in the SDK event log, the coins and stage numbers, the master switch's
// restart, the stored debug settings, and the manual clock.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DebugMenuFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/debugmenu/DebugService.h"
#include "game/debugmenu/list/DebugChangeValueItem.h"
#include "game/debugmenu/list/DebugInputFIeldItem.h"
#include "game/debugmenu/list/DebugToggleItem.h"
#include "game/debugmenu/menus/DebugClock.h"
#include "game/services/config/ABTestService.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"
#include "platform/fs/Files.h"
#include "platform/kvstore/KvStore.h"
#include "platform/kvstore/Prefs.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ads/Ads.h"

namespace {

using DebugMenu::DebugClock;
using DebugMenu::DebugPresenter;
using DebugMenu::DebugService;
namespace sdk = platform::sdk;

// Totals run since the recorder was last cleared, so a second use of the same row within a test
// adds to the first and the expected count must allow for both.
size_t Calls(std::string_view name) {
    return sdk::recorder().count(name);
}

// A missing file gives a null value and a broken one a discarded value, because parse is told not
// to throw. On either, contains() answers false while value() throws, so a check for an absent key
// also passes when the file does not exist.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    const auto bytes = platform::fs::readAll(file);
    if (!bytes) return nlohmann::json();
    return nlohmann::json::parse(std::string(bytes->begin(), bytes->end()), nullptr, false);
}

class DebugRowsTest : public DebugMenuFixture {
protected:
    // Counts the builds of stand-ins for the scenes the rows load.
    void StandInScenes() {
        // The builders capture this and the name pointer. The names are string literals and stay
        // valid, but the fixture must still be alive when a load runs its builder.
        for (const char* name : {"InGame", "Loading"})
            engine::SceneRegistry::add(name, [this, name](engine::Scene&) { ++builds_[name]; });
    }
    // Types the text into the row's field and then taps the row's button. The order matters: the
    // tap applies what the field holds at that moment.
    void NumberRow(int menu, std::string_view title, const std::string& text) {
        OpenMenu(menu);
        auto row = RowAs<DebugMenu::DebugInputFIeldItem>(title);
        // A failed ASSERT in a helper returns from the helper alone. The calling test goes on and
        // reports its own mismatch as well.
        ASSERT_TRUE(row);
        row->_input->setText(text);
        Click(row->_btn);
    }
    // The plus and minus rows are in the list that the manual row opens, not in the time menu
    // itself, so that row is used first and the lookup then runs on the new list.
    void PlusMinus(std::string_view title, bool plus) {
        UseRow(TimeMenu, "手動設定");
        auto row = RowAs<DebugMenu::DebugChangeValueItem>(title);
        ASSERT_TRUE(row);
        Click(plus ? row->_plus : row->_minus);
    }
    // Keyed by scene name. Reading a name that was never built inserts it with 0, so a test can
    // compare the count without checking for the key.
    std::map<std::string, int> builds_;
};

TEST_F(DebugRowsTest, EachAdRowShowsItsAdThroughTheSdk) {
    StartAds();
    SetParameter(ParamKey::fullscreen_ad_rate, 1.0f);
    // Loading takes frames, so the test waits here. Tapping the row earlier could find no
    // interstitial to show.
    ASSERT_TRUE(RunUntil([] { return sdk::ads().isInterstitialReady("inter"); }, 60));

    UseRow(AdMenu, "インステ広告を表示する");
    // The request is checked straight after the tap and the display by waiting, since the
    // simulated SDK may report the ad as displayed some frames later.
    EXPECT_EQ(Calls("ads.showInterstitial"), 1u);
    EXPECT_TRUE(RunUntil([] { return Calls("ads.interstitial.displayed") == 1; }, 10));
    EXPECT_TRUE(OpenLists().empty());

    UseRow(AdMenu, "動画リワード広告を表示する");
    EXPECT_EQ(Calls("ads.showRewarded"), 1u);
    EXPECT_TRUE(RunUntil([] { return Calls("ads.rewarded.displayed") == 1; }, 10));

    // The app-open ad shows where the A/B flag allows it; a first tap without one loaded loads it.
    Service::ABTest()->SetIsShowAppOpenAd(true);
    // The unit id has to match the one the readiness check below asks about, or the wait would run
    // out.
    Service::Ad()->MAXAppOpenAdInstance.AdUnitId = "appopen";
    UseRow(AdMenu, "AppOpenAd広告を表示する");
    ASSERT_TRUE(RunUntil([] { return sdk::ads().isAppOpenReady("appopen"); }, 60));
    UseRow(AdMenu, "AppOpenAd広告を表示する");
    // One show call after two taps proves that the first tap loaded the ad without asking to show
    // it.
    EXPECT_EQ(Calls("ads.showAppOpen"), 1u);
    EXPECT_TRUE(RunUntil([] { return Calls("ads.appOpen.displayed") == 1; }, 10));
}

TEST_F(DebugRowsTest, TheFooterToggleHidesAndShowsTheBottomBannerAndTheHeaderToggleDoesNothing) {
    StartAds();
    Service::Ad()->ShowBannerBottom(nullptr);
    // No view at all counts as hidden, so the ASSERT after this also proves that the banner was
    // created.
    auto visible = [] {
        const auto v = sdk::ads().view(sdk::AdFormat::Banner, "banner");
        return v && v->visible;
    };
    ASSERT_TRUE(visible());
    // Counts calls of every name, not just the banner's, so the header row is shown to make no
    // recorded SDK call whatever.
    const size_t before = sdk::recorder().calls().size();
    UseRow(AdMenu, "ヘッダーバナーの表示・非表示");
    EXPECT_EQ(sdk::recorder().calls().size(), before);
    EXPECT_TRUE(visible());

    // The switch starts on each time the list opens: a tap turns it off and hides the banner.
    UseRow(AdMenu, "フッターバナーを表示・非表示");
    EXPECT_FALSE(visible());
    EXPECT_EQ(Calls("ads.hideBanner"), 1u);
    // Hiding the footer banner must not bring up an MRec in its place.
    EXPECT_EQ(Calls("ads.showMRec"), 0u);

    OpenMenu(AdMenu);
    auto footer = RowAs<DebugMenu::DebugToggleItem>("フッターバナーを表示・非表示");
    ASSERT_TRUE(footer);
    // The reopened list shows the switch on although the banner is hidden. Setting it off silently
    // leaves the banner alone, so the following tap turns the switch on and shows the banner;
    // without this line the tap would turn it off again.
    footer->_toggle->setIsOnWithoutNotify(false);
    Click(footer->_btn);
    EXPECT_TRUE(visible());
}

TEST_F(DebugRowsTest, TheAdDebugModeIsStoredAndStartsTheSwitchButAdsStillShow) {
    StartAds();
    SetParameter(ParamKey::fullscreen_ad_rate, 1.0f);
    ASSERT_TRUE(RunUntil([] { return sdk::ads().isInterstitialReady("inter"); }, 60));
    UseRow(AdMenu, "広告のデバックモード(表示しない)");
    EXPECT_TRUE(DebugService::IsDebugRemoveAdMode());
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(ReadJson(platform::Prefs::file()).value("IsDebugRemoveAdMode", -1), 1);

    OpenMenu(AdMenu);
    EXPECT_TRUE(RowAs<DebugMenu::DebugToggleItem>("広告のデバックモード(表示しない)")->_toggle->isOn());
    // The list is still open from the check above, so the row is tapped directly instead of
    // through UseRow, which takes the menu again.
    Click(Row("インステ広告を表示する")->_btn);
    EXPECT_EQ(Calls("ads.showInterstitial"), 1u);
}

TEST_F(DebugRowsTest, TheTestCrashGoesToTheCrashReporterAndItsEventLog) {
    UseRow(CrashlyticsMenu, "テストクラッシュを送信する");
    EXPECT_EQ(Calls("appPlatform.testCrash"), 1u);
    // Reads the log from disk while the app still runs, so the event must already be written out
    // by the time the tap returns, not at shutdown.
    const auto log = platform::fs::readAll(engine::App::dataDir() / sdk::EventLog::kFileName);
    ASSERT_TRUE(log);
    // A plain text search finds the event wherever it stands in the log, but it relies on the name
    // and its value being written with no space after the colon.
    EXPECT_NE(std::string(log->begin(), log->end()).find("\"name\":\"appPlatform.testCrash\""),
              std::string::npos);
    EXPECT_TRUE(OpenLists().empty());
}

TEST_F(DebugRowsTest, TheCoinRowAddsAnyWholeNumberAndStopsAtThe32BitLimits) {
    struct Case {
        int before;
        const char* amount;
        int after;
    };
    // The row adds to the balance and lets it go below zero: 200 with -500 gives -300. INT_MAX - 5
    // plus 100 would pass the 32-bit range and stays at INT_MAX. The last case takes the largest
    // amount from the lowest balance, -2147483648 + 2147483647 = -1, which needs no limiting.
    const std::vector<Case> cases = {
        {200, "-500", -300},
        {-300, "1000", 700},
        {0, "0", 0},
        {INT_MAX - 5, "100", INT_MAX},
        {INT_MIN + 5, "-100", INT_MIN},
        {INT_MIN, "2147483647", -1},
    };
    for (const Case& c : cases) {
        Info().Coin = c.before;
        NumberRow(PlayerMenu, "所持コイン数の変更", c.amount);
        EXPECT_EQ(Info().Coin, c.after) << c.before << " + " << c.amount;
    }
}

TEST_F(DebugRowsTest, TheStageRowsStoreANumberFromOneUpForgetTheStageAndLoadTheRace) {
    StandInScenes();
    // Starts from a built race scene, so the count is 1 before the first row and the rows' loads
    // are reloads of it.
    engine::Scenes::load("InGame");
    app_->step();
    ASSERT_EQ(builds_["InGame"], 1);
    auto stage = Service::Stage();
    // Puts a stage in place as if one had been raced. It runs before every case, because a row
    // that forgets the stage would otherwise leave nothing for the next case to check.
    auto raced = [&] { stage->NowStageDTO = stage->Stages().front(); };

    struct Case {
        const char* row;
        int before;
        const char* number;  // for the number row
        int after;
    };
    // The lowest stage number is 1: stepping back from 1 stays there, stepping back from 0 gives
    // 1, and a typed 0 or -7 is stored as 1. A typed 12 is stored unchanged.
    const std::vector<Case> cases = {
        {"前のステージに移動", 5, nullptr, 4}, {"前のステージに移動", 1, nullptr, 1},
        {"前のステージに移動", 0, nullptr, 1}, {"次のステージに移動", 3, nullptr, 4},
        {"リトライ", 3, nullptr, 3},           {"現在のステージの変更", 3, "12", 12},
        {"現在のステージの変更", 3, "0", 1},   {"現在のステージの変更", 3, "-7", 1},
    };
    int loads = 1;
    for (const Case& c : cases) {
        Info().CurrentStageNum = c.before;
        raced();
        if (c.number)
            NumberRow(PlayerMenu, c.row, c.number);
        else
            UseRow(PlayerMenu, c.row);
        app_->step();  // the load happens at the end of the row's frame; settle
        EXPECT_EQ(Info().CurrentStageNum, c.after) << c.row << " from " << c.before;
        // The expected count grows by one per case, so a row that loads twice fails just as one
        // that does not load.
        EXPECT_EQ(builds_["InGame"], ++loads) << c.row;
        // Retry races the same stage again; every other row forgets it so the next one is drawn.
        EXPECT_EQ(stage->NowStageDTO.has_value(), std::string(c.row) == "リトライ") << c.row;
    }
}

TEST_F(DebugRowsTest, TheMasterRowsShowTheDataInUseAndAnEnvironmentRowRestartsTheStartUp) {
    StandInScenes();
    // These values differ from what the tapped row stores, so the titles and the final profile
    // check cannot pass by mixing the two sources.
    Info().MasterEnv = "prd";
    Info().GameVersion = 7;
    OpenMenu(MasterMenu);
    // Row finds an entry by the fixed part of its title, which is why the lookup leaves out the
    // value that the full text then checks.
    EXPECT_EQ(Row("マスタ環境")->_title->text(), "マスタ環境: prd");
    EXPECT_EQ(Row("マスタバージョン")->_title->text(), "マスタバージョン: 7");
    Click(Row("testKマスタを読み込む")->_btn);
    app_->step();

    EXPECT_EQ(DebugService::MasterEnv(), "testK");
    EXPECT_TRUE(DebugService::IsForceUpdateMaster());
    // Reading the file proves that both settings reached the disk, which the getters alone would
    // not show.
    const auto prefs = ReadJson(platform::Prefs::file());
    EXPECT_EQ(prefs.value("MasterEnv", ""), "testK");
    EXPECT_EQ(prefs.value("IsForceUpdateMaster", -1), 1);
    EXPECT_FALSE(gm_->IsInitialized());
    EXPECT_FALSE(gm_->HasMasterCashe());
    EXPECT_TRUE(gm_->IsReboot());
    EXPECT_EQ(builds_["Loading"], 1);
    // Only stored: the profile keeps the environment the start-up chose.
    EXPECT_EQ(Info().MasterEnv, "prd");
}

TEST_F(DebugRowsTest, TheDebugSettingsStartAtTheirDefaultsInTheirOwnStores) {
    EXPECT_FALSE(DebugService::IsDebugRemoveAdMode());
    EXPECT_FALSE(DebugService::IsForceUpdateMaster());
    EXPECT_EQ(DebugService::MasterEnv(), "dev");
    EXPECT_EQ(DebugService::GetManualDiffTime(), 0);
    const auto overlay = platform::KvStore::overlayOf(KeyValueStoreUtility::_dataPath());
    // This check must come before the first IsManualDateTime call, because that call writes the
    // key.
    EXPECT_FALSE(ReadJson(overlay).contains("isManualDateTime"));
    EXPECT_FALSE(DebugService::IsManualDateTime());
    // The default is true, the opposite of the expected value, so a key that is still missing
    // fails the check.
    EXPECT_EQ(ReadJson(overlay).value("isManualDateTime", true), false);  // stored on first read

    DebugService::SetManualDateTime(true, -3600);
    EXPECT_TRUE(DebugService::IsManualDateTime());
    EXPECT_EQ(DebugService::GetManualDiffTime(), -3600);
    EXPECT_EQ(ReadJson(overlay).value("manualDiffTime", 0), -3600);
}

TEST(DebugClockTest, CalendarStepsKeepTheDayWhereTheMonthHasItElseTakeItsLastDay) {
    using U = DebugClock::Unit;
    struct Case {
        const char* from;
        U unit;
        int count;
        const char* to;
    };
    // Inputs may have one-digit months and days, while Format pads them to two. 31 January plus a
    // month lands on 28 February in 2025 and on 29 February in 2024. 29 February less four years
    // keeps its day, as 2020 is a leap year too. A step beyond year 9999 or before year 1 leaves
    // the time unchanged.
    const std::vector<Case> cases = {
        {"2025-1-31 10:20:30", U::Month, 1, "2025/02/28 10:20:30"},
        {"2024-1-31 10:20:30", U::Month, 1, "2024/02/29 10:20:30"},
        {"2025-3-31 00:00:00", U::Month, -1, "2025/02/28 00:00:00"},
        {"2025-1-15 00:00:00", U::Month, -1, "2024/12/15 00:00:00"},
        {"2025-12-31 00:00:00", U::Month, 1, "2026/01/31 00:00:00"},
        {"2024-2-29 08:00:00", U::Year, 1, "2025/02/28 08:00:00"},
        {"2024-2-29 08:00:00", U::Year, -4, "2020/02/29 08:00:00"},
        {"2025-12-31 23:59:59", U::Second, 1, "2026/01/01 00:00:00"},
        {"2025-3-1 00:30:00", U::Hour, -1, "2025/02/28 23:30:00"},
        {"2025-1-1 00:00:00", U::Day, -1, "2024/12/31 00:00:00"},
        {"2025-1-1 00:00:00", U::Minute, 1, "2025/01/01 00:01:00"},
        {"9999-12-31 12:00:00", U::Year, 1, "9999/12/31 12:00:00"},
        {"0001-1-1 00:00:00", U::Second, -1, "0001/01/01 00:00:00"},
    };
    for (const Case& c : cases) {
        const auto from = QFTimeUtil::ParseMasterDateTime(c.from);
        ASSERT_TRUE(from) << c.from;
        EXPECT_EQ(DebugClock::Format(DebugClock::Step(*from, c.unit, c.count)), c.to) << c.from;
    }
}

// The manual clock on 31 January 2025 at noon (UTC).
class ManualClockTest : public DebugRowsTest {
protected:
    // Set in the constructor because googletest runs it before SetUp, so any set-up done there
    // already sees this start time.
    ManualClockTest() { wallClockStart_ = 1738324800; }
};

TEST_F(ManualClockTest, EachStepStoresManualModeAndItsDifferenceWhileTheGameClockRunsOn) {
    struct Case {
        const char* row;
        bool plus;
        int64_t diff;  // from the game clock, in seconds
    };
    constexpr int64_t day = 86400;
    // From 31 January 2025, a month on is 28 February, 28 days away, and a month back is 31
    // December, 31 days away. A year back is 366 days, because the span holds 29 February 2024.
    const std::vector<Case> cases = {
        {"月: ", true, 28 * day},    {"月: ", false, -31 * day}, {"年: ", true, 365 * day},
        {"年: ", false, -366 * day}, {"日: ", true, day},        {"時: ", false, -3600},
        {"分: ", true, 60},          {"秒: ", false, -1},
    };
    // Every case opens the list anew and reads the game clock again: the steps do not add up.
    for (const Case& c : cases) {
        const int64_t clock = QFTimeUtil::GetNow();
        PlusMinus(c.row, c.plus);
        ASSERT_EQ(QFTimeUtil::GetNow(), clock) << "the cases must fit in one second of the game clock";
        EXPECT_TRUE(DebugService::IsManualDateTime()) << c.row;
        EXPECT_EQ(DebugService::GetManualDiffTime(), c.diff) << c.row << (c.plus ? "+" : "-");
        EXPECT_TRUE(OpenLists().empty());
    }
    // The game clock itself was never moved.
    EXPECT_EQ(QFTimeUtil::GetNow(), 1738324800);
}

TEST_F(ManualClockTest, TheClockRowShowsTheGameClockGreenWhileManualAndWhiteAfterTheSync) {
    // Turns manual mode on with a difference of 28 days. The row below must still show 31 January,
    // the game clock without that difference.
    PlusMinus("月: ", true);
    OpenMenu(TimeMenu);
    auto clock = Row("設定時刻: ");
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->_title->text(), "設定時刻: 2025/01/31 12:00:00");
    EXPECT_EQ(clock->_title->color, (engine::Vec4{0, 1, 0, 1}));
    // It follows the game clock frame by frame while the list is open.
    Frames(120);
    EXPECT_EQ(clock->_title->text(), "設定時刻: " + DebugClock::Format(DebugClock::Now()));
    // Without this check the comparison above would also pass if the text and the clock both stood
    // still.
    EXPECT_NE(clock->_title->text(), "設定時刻: 2025/01/31 12:00:00");

    Click(Row("サーバー時刻と同期")->_btn);
    EXPECT_FALSE(DebugService::IsManualDateTime());
    EXPECT_EQ(DebugService::GetManualDiffTime(), 0);
    OpenMenu(TimeMenu);
    EXPECT_EQ(Row("設定時刻: ")->_title->color, (engine::Vec4{1, 1, 1, 1}));
}

TEST_F(ManualClockTest, TheManualRowsShowTheGameClockNotTheWorkingTime) {
    UseRow(TimeMenu, "手動設定");
    const auto titles = Titles(OpenList());
    // Checked before the indexing below, which would read past the end of a shorter list.
    ASSERT_EQ(titles.size(), 6u);
    EXPECT_EQ(titles[0], "年: 2025");
    EXPECT_EQ(titles[1], "月: 1");
    EXPECT_EQ(titles[2], "日: 31");
    EXPECT_EQ(titles[3], "時: 12");
    // At 60 frames a second this is 61 seconds, taking the clock from 12:00 to 12:01. The titles
    // are then fetched again, since the earlier vector holds the old texts.
    Frames(60 * 61);
    EXPECT_EQ(Titles(OpenList())[4], "分: 1");
}

}  // namespace
