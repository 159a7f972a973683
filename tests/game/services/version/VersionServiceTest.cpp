// Version checks: whether the game master is downloaded again, the forced update, and the same
// decisions taken by the master load of the real start-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/services/PlayerServiceFixture.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/version/VersionService.h"
#include "platform/device/Device.h"

namespace {

using core_services_test::ServicesTest;

// Checks the decisions VersionService takes by comparing the running app version, the versions
// recorded in the player info and the rows of the version master. Most tests fill those tables
// directly and build a service with an explicit app version. The last one fills the remote masters
// instead and runs the start-up, where the same decisions show as which files are fetched.
// Released gives the iOS column a value 100 higher than the Android one, so reading the wrong
// column would break the expected numbers.
ReleasedMasterDTO Released(int id, std::string appVersion, int masterVersion) {
    ReleasedMasterDTO r;
    r.Id = id;
    r.AppVersion = std::move(appVersion);
    r.AndroidMasterVersion = masterVersion;
    r.IosMasterVersion = masterVersion + 100;
    return r;
}

// Only the Android minimum and link are filled, so the expectations rest on those columns. The
// default minimum keeps an app at 1.0.0 or above from being forced to update.
VersionInfoDTO VersionRow(int everyTime, std::string minVersion = "1.0.0") {
    VersionInfoDTO v;
    v.Id = 1;
    v.MinVersionAndroid = std::move(minVersion);
    v.ForceUpdateLinkAndroid = "https://store.example/app";
    v.EveryTimeUpdate = everyTime;
    return v;
}

class VersionServiceTest : public ServicesTest {};

TEST_F(VersionServiceTest, GameMasterDownloadDecision) {
    struct Case {
        const char* name;
        std::string oldAppVersion;
        std::string appVersion;
        int everyTime;
        int gameVersion;
        std::vector<ReleasedMasterDTO> released;
        bool appVersionUp;
        int masterVersion;
        bool download;
    };
    const std::vector<ReleasedMasterDTO> two = {Released(1, "1.0.0", 3), Released(2, "1.1.0", 5)};
    // A download is expected when the app version changed, when the every-time flag is exactly 1,
    // or when the stored master is older than the released one. The rows isolate these causes: in
    // "app updated" the stored and released masters are both 5, so only the app change can trigger
    // it. With no released rows the master version is 0, and a stored 0 is not older than that.
    const Case cases[] = {
        {"first launch", "0.0.0", "1.0.0", 0, 0, two, true, 3, true},
        {"same app, same master", "1.0.0", "1.0.0", 0, 3, two, false, 3, false},
        {"every-time update", "1.0.0", "1.0.0", 1, 3, two, false, 3, true},
        {"every-time flag other than 1", "1.0.0", "1.0.0", 2, 3, two, false, 3, false},
        {"stored master older", "1.0.0", "1.0.0", 0, 2, two, false, 3, true},
        {"environment changed (version reset to 0)", "1.1.0", "1.1.0", 0, 0, two, false, 5, true},
        {"stored master newer", "1.0.0", "1.0.0", 0, 4, two, false, 3, false},
        {"app updated", "1.0.0", "1.1.0", 0, 5, two, true, 5, true},
        {"no row for this app: the last row decides", "1.2.0", "1.2.0", 0, 5, two, false, 5, false},
        {"no row for this app, stored older than the last row", "1.2.0", "1.2.0", 0, 4, two, false, 5, true},
        {"no released rows at all", "1.0.0", "1.0.0", 0, 0, {}, false, 0, false},
        {"no released rows, app updated", "1.0.0", "1.1.0", 0, 0, {}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Info().OldAppVersion = c.oldAppVersion;
        Info().GameVersion = c.gameVersion;
        Db().Version.VersionInfo.Cache = {VersionRow(c.everyTime)};
        Db().Version.ReleasedMaster.Cache = c.released;
        VersionService version(c.appVersion);
        EXPECT_EQ(version.IsAppVersionUp(), c.appVersionUp);
        EXPECT_EQ(version.GetGameMasterVersion(), c.masterVersion);
        // The comparison is strict: a stored 4 against a released 3 is not old, so a newer local
        // master is kept.
        EXPECT_EQ(version.IsLocalGameMasterVersionOld(), c.gameVersion < c.masterVersion);
        EXPECT_EQ(version.ShouldUpdateGameMaster(), c.download);
        EXPECT_EQ(version.GetReleasedMasterEntity().has_value(), !c.released.empty());
    }
}

TEST_F(VersionServiceTest, ReleasedRowOfThisAppOrTheLastOne) {
    // Rows 1 and 3 share an app version, which shows that the first match wins over a later row
    // with a higher master version.
    Db().Version.ReleasedMaster.Cache = {Released(1, "1.0.0", 3), Released(2, "1.1.0", 5),
                                         Released(3, "1.0.0", 9)};
    EXPECT_EQ(VersionService("1.0.0").GetReleasedMasterEntity()->Id, 1);  // the first match
    EXPECT_EQ(VersionService("1.1.0").GetReleasedMasterEntity()->Id, 2);
    // "1.1" is not treated as "1.1.0"; it matches no row, so the last row is used.
    EXPECT_EQ(VersionService("1.1").GetReleasedMasterEntity()->Id, 3);  // exact text only
    Db().Version.ReleasedMaster.Cache.clear();
    EXPECT_EQ(VersionService("1.0.0").GetReleasedMasterEntity(), std::nullopt);
}

TEST_F(VersionServiceTest, RefreshRecordsANewAppVersionAndRearmsTheReview) {
    Info().OldAppVersion = "1.0.0";
    // Starts switched off, so that a refresh that switches it on can be seen.
    Info().EnableReview = false;
    CountSaves("player_info");
    // An unchanged app version must neither write to storage nor touch the review flag.
    VersionService("1.0.0").RefreshAppVersion();
    EXPECT_EQ(saves_, 0);
    EXPECT_FALSE(Info().EnableReview);

    VersionService("1.1.0").RefreshAppVersion();
    EXPECT_EQ(saves_, 1);
    // Reads the saved columns back as text, which proves the new values were stored and not merely
    // set in memory.
    auto stored = StoredPlayerInfoFromAnotherProcess({"old_app_version", "enable_review"});
    EXPECT_EQ(stored["old_app_version"], "1.1.0");
    EXPECT_EQ(stored["enable_review"], "1");
    // The recorded version now equals the running one, so the next check no longer sees an update.
    EXPECT_FALSE(VersionService("1.1.0").IsAppVersionUp());
}

TEST_F(VersionServiceTest, ForcedUpdate) {
    struct Case {
        std::string minimum;
        std::string app;
        bool force;
    };
    // Version parts compare as numbers: 1.10.0 is above 1.2.0 although it sorts lower as text. An
    // app equal to the minimum is not forced, and a minimum that is empty or not numeric never
    // forces.
    const Case cases[] = {
        {"1.2.0", "1.1.9", true}, {"1.2.0", "1.2.0", false}, {"1.2.0", "1.10.0", false},
        {"2.0.0", "1.9.9", true}, {"", "1.0.0", false},      {"null", "1.0.0", false},
        {"x.y", "1.0.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimum + " vs " + c.app);
        Db().Version.VersionInfo.Cache = {VersionRow(0, c.minimum)};
        EXPECT_EQ(VersionService(c.app).IsForceUpdateAppVersion(), c.force);
    }
    EXPECT_EQ(VersionService("1.0.0").ForceUpdateLink(), "https://store.example/app");
    // Without a version row nothing is forced, even for 0.1.0, and the link is empty.
    Db().Version.VersionInfo.Cache.clear();
    EXPECT_FALSE(VersionService("0.1.0").IsForceUpdateAppVersion());
    EXPECT_EQ(VersionService("0.1.0").ForceUpdateLink(), "");
    EXPECT_EQ(VersionService().AppVersion(), platform::Device::appVersion());
}

// The master load of the start-up asks these services: first launch downloads both masters and
// records the versions; an unchanged next launch reads the game master from the database; a new
// released game master is downloaded again.
TEST_F(VersionServiceTest, StartUpMasterLoadFollowsTheVersionServices) {
    const std::string app = platform::Device::appVersion();
    remoteVersion_.VersionInfo.Cache = {VersionRow(0)};
    // The row for the running app carries master version 4, the number that must end up in the
    // player info.
    remoteVersion_.ReleasedMaster.Cache = {Released(1, "0.0.1", 1), Released(2, app, 4)};
    // One skin row is enough to tell a loaded game master from an empty one.
    remoteGame_.Skin.Cache.resize(1);
    remoteGame_.Skin.Cache[0].Id = 11;

    ASSERT_TRUE(StartUp());
    auto gameFetches = [&] {
        return std::count_if(fetched_.begin(), fetched_.end(),
                             [](const std::string& u) { return u.starts_with("mem://game/"); });
    };
    // The version master has to come first, because its released rows decide whether the game
    // master is fetched at all.
    EXPECT_EQ(fetched_.front(), "mem://version/prd/version");
    EXPECT_EQ(gameFetches(), 1);
    EXPECT_EQ(fetched_.back(), "mem://game/prd/" + app + "/game");
    EXPECT_EQ(Info().GameVersion, 4);
    EXPECT_EQ(Info().OldAppVersion, app);
    EXPECT_TRUE(Info().EnableReview);
    EXPECT_EQ(Db().Game.Skin.Values().size(), 1u);

    // The next launch of the same app: only the version master is fetched.
    auto relaunch = [&] {
        // Clears the load flag and the cached game tables, so any rows seen afterwards were loaded
        // again. Emptying fetched_ makes the counts apply to this launch alone.
        gm_->Reboot();
        Db().IsCompleteLoadMasterData = false;
        Db().Game.ForEachTable([](auto& dao) { dao.Cache.clear(); });
        fetched_.clear();
        return StartUp();
    };
    ASSERT_TRUE(relaunch());
    // The recorded app version matches, the stored master 4 equals the released 4 and the
    // every-time flag is 0, so nothing asks for a download.
    EXPECT_EQ(gameFetches(), 0);
    EXPECT_EQ(Db().Game.Skin.Values().size(), 1u);  // read from the database

    // A newer released game master is downloaded and recorded.
    remoteVersion_.ReleasedMaster.Cache[1].AndroidMasterVersion = 6;
    // Stored 4 is now below released 6, which alone triggers the download since the app version
    // has not changed.
    ASSERT_TRUE(relaunch());
    EXPECT_EQ(gameFetches(), 1);
    EXPECT_EQ(Info().GameVersion, 6);
    auto stored = StoredPlayerInfoFromAnotherProcess({"game_version", "old_app_version", "master_env"});
    EXPECT_EQ(stored["game_version"], "6");
    EXPECT_EQ(stored["old_app_version"], app);
    EXPECT_EQ(stored["master_env"], "prd");
}

}  // namespace
