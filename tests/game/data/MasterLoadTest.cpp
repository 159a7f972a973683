// The master-data load: which masters are fetched, when the game-master version is recorded,
// and what a failed download leaves.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataDir.h"
#include "MasterFixture.h"
#include "engine/task/Task.h"
#include "game/data/model/DBModel.h"

namespace {

using nlohmann::json;

// Test double for the load's version policy. The load reads `update` and `released` from it, and
// leaves its traces in `recorded` and `refreshed`. Keeping a list of recorded versions lets a test
// tell a version recorded once from one recorded twice or not at all.
struct FakeVersions : MasterVersionPolicy {
    bool update = true;
    int released = 4;
    std::vector<int> recorded;
    int refreshed = 0;
    bool ShouldUpdateGameMaster() override { return update; }
    int GetGameMasterVersion() override { return released; }
    void SetGameVersion(int v) override { recorded.push_back(v); }
    void RefreshAppVersion() override { ++refreshed; }
    std::string ReleasedMasterAppVersion() override { return "1.2.3"; }
};

class MasterLoad : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        // The order of the three templates matters: version master, game master with an app
        // version, game master without one. In the second, {1} takes the app version and {2} the
        // master's name; in the others {1} is the name itself.
        model.SetMasterUrls({"https://cdn.test/voltkin/master/{0}/{1}.json.encrypted.zip",
                             "https://cdn.test/voltkin/master/{0}/{1}_and_{2}.json.encrypted.zip",
                             "https://cdn.test/voltkin/master/{0}/{1}.json.encrypted.zip"});
        model.SetVersionPolicy(versions);
        // A game master request is recognised by the word "game" in its address, so no other part
        // of the templates above may contain that word.
        model.SetMasterFetcher([this](const std::string& url) {
            fetched.push_back(url);
            const bool game = url.find("game") != std::string::npos;
            // With `hold` set, the request is left open and its promise goes to the end of
            // `pending`, so pending[0] belongs to the first request made while holding.
            if (hold) return pending.emplace_back().future();
            return engine::Future<MasterFetch>::resolvedWith(game ? gameFile : versionFile);
        });
        versionFile = MakeMaster(model.Version, 2, 1);
        gameFile = MakeMaster(model.Game, 2, 1);
    }

    // Runs the load as the start-up would; `result` gets its outcome once it ends.
    engine::TaskHandle Load(std::string env = "prd") {
        // Clearing first means a load that has not ended leaves an empty optional, which equals
        // neither true nor false, instead of the outcome of an earlier load.
        result.reset();
        return engine::task::start(Run(std::move(env)));
    }
    // `env` is taken by value so that it lives in the coroutine's own frame: with `hold` set, the
    // coroutine is still waiting after Load has returned.
    engine::Task<void> Run(std::string env) {
        result = co_await model.LoadMasterData(std::move(env), [this] { ++failures; });
    }

    std::optional<bool> result;

    DBModel model;
    std::shared_ptr<FakeVersions> versions = std::make_shared<FakeVersions>();
    // An empty optional is handed to the load as a failed download.
    std::optional<json> versionFile, gameFile;
    std::vector<std::string> fetched;
    bool hold = false;
    std::vector<engine::Promise<MasterFetch>> pending;
    int failures = 0;
};

}  // namespace

TEST_F(MasterLoad, MasterFileAddresses) {
    EXPECT_EQ(model.GetMasterDownloadUrl("prd", MasterType::Version),
              "https://cdn.test/voltkin/master/prd/version.json.encrypted.zip");
    EXPECT_EQ(model.GetMasterDownloadUrl("prd", MasterType::Game),
              "https://cdn.test/voltkin/master/prd/1.2.3_and_game.json.encrypted.zip");
    EXPECT_EQ(model.GetMasterDownloadUrl("stg", MasterType::Game),
              "https://cdn.test/voltkin/master/stg/1.2.3_and_game.json.encrypted.zip");
    // prd and stg put the app version into the game master's address, while testA gets the
    // template without it.
    EXPECT_EQ(model.GetMasterDownloadUrl("testA", MasterType::Game),
              "https://cdn.test/voltkin/master/testA/game.json.encrypted.zip");
}

TEST_F(MasterLoad, DownloadedGameMasterIsStoredThenItsVersionRecorded) {
    const engine::TaskHandle h = Load();
    // The fetcher's futures are already resolved, so the load runs to its end inside Load and
    // nothing has to be pumped.
    EXPECT_TRUE(h.done());
    EXPECT_EQ(result, true);
    EXPECT_EQ(fetched.size(), 2u);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(versions->recorded, std::vector<int>{4});
    EXPECT_EQ(versions->refreshed, 1);
    EXPECT_TRUE(model.IsCompleteLoadMasterData);
    EXPECT_EQ(model.Game.StageContent.Values().size(), 2u);

    // A second model starts with its own caches, so equal dumps mean that the rows went through
    // the database and back.
    DBModel later;
    ASSERT_TRUE(later.Game.CacheFromDB());
    EXPECT_EQ(Dump(later.Game), Dump(model.Game));
}

TEST_F(MasterLoad, UpToDateGameMasterIsReadFromTheDatabase) {
    ASSERT_TRUE(model.StoreGameMaster(*gameFile));
    const auto stored = Dump(model.Game);
    // Storing the master above also recorded its version. The list is emptied so that the last
    // check speaks of the load alone.
    versions->recorded.clear();

    DBModel next;
    next.SetVersionPolicy(versions);
    // A different first letter for each template shows which one an address was built from.
    next.SetMasterUrls({"v/{0}/{1}", "g/{0}/{1}_{2}", "a/{0}/{1}"});
    next.SetMasterFetcher([this](const std::string& url) {
        fetched.push_back(url);
        // The version file is the answer to every request; a game master request would show up as
        // a second entry in `fetched`.
        return engine::Future<MasterFetch>::resolvedWith(versionFile);
    });
    versions->update = false;
    bool loaded = false;
    // The lambda is kept in a named variable because its coroutine reaches the captures through
    // the lambda object, which must outlive it.
    auto run = [&]() -> engine::Task<void> {
        loaded = co_await next.LoadMasterData("prd", [this] { ++failures; });
    };
    EXPECT_TRUE(engine::task::start(run()).done());
    EXPECT_TRUE(loaded);
    EXPECT_EQ(fetched, std::vector<std::string>{"v/prd/version"});
    EXPECT_EQ(Dump(next.Game), stored);
    EXPECT_TRUE(versions->recorded.empty());
    EXPECT_TRUE(next.IsCompleteLoadMasterData);
}

TEST_F(MasterLoad, UnreadableStoredMasterIsDownloadedInstead) {
    versions->update = false;  // says the stored master is current, but none was ever stored
    EXPECT_TRUE(Load().done());
    // Two fetches show the fallback: reading the tables from the database fails, and the load goes
    // on to ask for the game master as if an update were due.
    EXPECT_EQ(fetched.size(), 2u);
    EXPECT_EQ(versions->recorded, std::vector<int>{4});
    EXPECT_EQ(model.Game.Word.Values().size(), 2u);
}

TEST_F(MasterLoad, FailedDownloadsStopTheLoad) {
    struct Case {
        const char* what;
        bool versionOk, gameOk;
        // Number of requests expected: a failed version master ends the load before the game
        // master is asked for.
        size_t fetches;
    } cases[] = {{"version master fails", false, true, 1}, {"game master fails", true, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fetched.clear();
        failures = 0;
        // The cases share one fixture, so what an earlier pass left is cleared. `recorded` is not,
        // since neither case may add to it.
        model.IsCompleteLoadMasterData = false;
        versionFile = c.versionOk ? std::optional<json>(MakeMaster(model.Version, 1, 1)) : std::nullopt;
        gameFile = c.gameOk ? std::optional<json>(MakeMaster(model.Game, 1, 1)) : std::nullopt;
        const engine::TaskHandle h = Load();
        EXPECT_TRUE(h.done());
        EXPECT_EQ(result, false);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(fetched.size(), c.fetches);
        EXPECT_FALSE(model.IsCompleteLoadMasterData);
        EXPECT_TRUE(versions->recorded.empty());
    }

    // A file without one of the tables counts as a failed download.
    versionFile = MakeMaster(model.Version, 1, 1);
    json partial = MakeMaster(model.Game, 1, 1);
    // Both downloads succeed here; the failure comes from reading the file, and it must reach the
    // caller through the same callback and result.
    partial.erase("skin");
    gameFile = partial;
    failures = 0;
    Load();
    EXPECT_EQ(result, false);
    EXPECT_EQ(failures, 1);
}

TEST_F(MasterLoad, LoadWaitsForTheDownload) {
    hold = true;
    const engine::TaskHandle h = Load();
    EXPECT_TRUE(h.running());
    // The two requests are made one after the other, so the game master is not asked for while the
    // version master is outstanding.
    EXPECT_EQ(fetched.size(), 1u);
    EXPECT_FALSE(model.IsCompleteLoadMasterData);
    pending[0].resolve(versionFile);  // the version master arrives; the game master is asked for
    EXPECT_EQ(fetched.size(), 2u);
    EXPECT_TRUE(h.running());
    pending[1].resolve(gameFile);
    EXPECT_TRUE(h.done());
    EXPECT_EQ(result, true);
    EXPECT_TRUE(model.IsCompleteLoadMasterData);
    EXPECT_EQ(failures, 0);
}

TEST_F(MasterLoad, FailedReloadAfterASuccessfulLoadIsNotComplete) {
    model.IsInitialize = true;  // as after Init: readiness then hangs on the master load alone
    Load();
    ASSERT_EQ(result, true);
    ASSERT_TRUE(model.IsCompleteReady());

    // The reload a reboot starts: its version-master download fails.
    versionFile.reset();
    // The flag was true before this call, so the false seen below must come from the failed reload
    // itself.
    Load();
    EXPECT_EQ(result, false);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(model.IsCompleteLoadMasterData);
    EXPECT_FALSE(model.IsCompleteReady());

    // While a reload is still waiting for its download it does not read as complete either.
    versionFile = MakeMaster(model.Version, 2, 1);
    // The game file is still the one from SetUp, so restoring the version file is enough for this
    // load to succeed and set the flag again.
    Load();
    ASSERT_TRUE(model.IsCompleteLoadMasterData);
    hold = true;
    const engine::TaskHandle h = Load();
    EXPECT_TRUE(h.running());
    EXPECT_FALSE(model.IsCompleteReady());
    // `hold` was off until just now, so the first pending promise is this reload's version master.
    // An empty fetch makes it fail.
    pending[0].resolve(MasterFetch());
    EXPECT_TRUE(h.done());
    EXPECT_FALSE(model.IsCompleteReady());
}

// The start-up's own path: a game master that downloads but cannot be stored is used this run,
// and its version is not recorded, so the next start downloads it again.
TEST_F(MasterLoad, AGameMasterThatCannotBeStoredRecordsNoVersion) {
    ASSERT_EQ(model.InitNow(), SQLiteHelper::kOk);
    // The key is kept so that the last line can put it back; otherwise the wrong key would stay in
    // use after this test.
    const std::string key = KeyValueStoreUtility::GetDBKey();
    model.SetMasterFetcher([this](const std::string& url) {
        const bool game = url.find("game") != std::string::npos;
        // From here on the database refuses every write.
        if (game) {
            // Swapping the key at this moment lets the load get past the version master first, so
            // that it is the game master's save that fails.
            EXPECT_TRUE(KeyValueStoreUtility::AdoptDBKey("not-the-key"));
        }
        return engine::Future<MasterFetch>::resolvedWith(game ? gameFile : versionFile);
    });
    const engine::TaskHandle h = Load();
    ASSERT_TRUE(h.done());
    EXPECT_EQ(result, true);
    EXPECT_TRUE(model.IsCompleteLoadMasterData);
    // The load's result stays true when the save fails, so this is what tells the two outcomes
    // apart.
    EXPECT_FALSE(model.Game.LastSaveSucceeded());
    EXPECT_TRUE(versions->recorded.empty());
    EXPECT_FALSE(model.Game.Word.Values().empty());  // the downloaded master is used this run
    ASSERT_TRUE(KeyValueStoreUtility::AdoptDBKey(key));
}
