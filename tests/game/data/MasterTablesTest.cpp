// Master tables: reading master files, storing them whole, and reading them back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "DataDir.h"
#include "MasterFixture.h"
#include "game/data/model/DBModel.h"

namespace {

using nlohmann::json;

// The player service's part: the stored game-master version is player_info.game_version.
class StoredVersion : public MasterVersionPolicy {
public:
    // Holds the model by reference, so the model must outlive any use of the policy, and a
    // recorded version is written through the very model that is storing the master.
    explicit StoredVersion(DBModel& m, int released) : model(m), releasedVersion(released) {}
    bool ShouldUpdateGameMaster() override { return update; }
    int GetGameMasterVersion() override { return releasedVersion; }
    // Needs a player_info record to exist, which is why the tests that install this policy call
    // InitNow first. The cached record is changed, then saved.
    void SetGameVersion(int version) override {
        model.Player.PlayerInfo.Value()->GameVersion = version;
        model.Player.PlayerInfo.SaveAll();
    }
    void RefreshAppVersion() override { ++refreshed; }
    std::string ReleasedMasterAppVersion() override { return "1.2.3"; }

    DBModel& model;
    int releasedVersion;
    bool update = true;
    int refreshed = 0;
};

class MasterTables : public DataDirTest {
protected:
    // Reads through a fresh model, so the answer is what the database holds and not the cached
    // value that SetGameVersion changed.
    int StoredGameVersion() {
        DBModel fresh;
        fresh.Player.CacheFromDB();
        return fresh.Player.PlayerInfo.Value()->GameVersion;
    }
};

}  // namespace

TEST_F(MasterTables, StoredMasterReadsBackEqualToTheFile) {
    DBModel model;
    const json game = MakeMaster(model.Game, 3, 1);
    ASSERT_TRUE(model.StoreGameMaster(game));
    const auto fromFile = Dump(model.Game);
    // One entry for each game master table; adding or removing a table changes this number.
    EXPECT_EQ(fromFile.size(), 24u);
    // The dump is grouped by column, not by row: [0] is one column holding the values of the three
    // rows.
    EXPECT_EQ(fromFile.at("stage_content")[0].size(), 3u);

    DBModel later;
    ASSERT_TRUE(later.Game.CacheFromDB());
    EXPECT_EQ(Dump(later.Game), fromFile);

    const json version = MakeMaster(model.Version, 2, 1);
    ASSERT_TRUE(model.StoreVersionMaster(version));
    ASSERT_TRUE(later.Version.CacheFromDB());
    EXPECT_EQ(Dump(later.Version), Dump(model.Version));
}

TEST_F(MasterTables, ColumnsAreMatchedByName) {
    DBModel model;
    json game = MakeMaster(model.Game, 2, 1);
    // Fills the caches from the file without a save, which is enough to compare two column orders.
    ASSERT_TRUE(model.Game.CacheFromJson(game));
    const auto inOrder = Dump(model.Game);

    // Reverse every table's columns and add one the records do not know.
    for (auto& [name, table] : game.items()) {
        // Row 0 is the header and is reversed together with the data, so each value stays under
        // its name. A header [id, x] becomes [x, id, unknown_column], and a row [1, 1001] becomes
        // [1001, 1, 12345].
        for (size_t i = 0; i < table.size(); ++i) {
            json& row = table[i];
            json reversed = json::array();
            for (auto it = row.rbegin(); it != row.rend(); ++it) reversed.push_back(*it);
            reversed.push_back(i == 0 ? json("unknown_column") : json(12345));
            row = reversed;
        }
    }
    ASSERT_TRUE(model.Game.CacheFromJson(game));
    EXPECT_EQ(Dump(model.Game), inOrder);
}

TEST_F(MasterTables, ConversionsAndDefaults) {
    DBModel model;
    // Starts from a complete file because one that lacks a table is refused; the tables of
    // interest are then replaced one by one.
    json game = MakeMaster(model.Game, 1, 1);
    // A number may arrive as a number or as text: 3 and "0.5" both end up as floats.
    game["parameter"] =
        json::parse(R"([["id","keyword","number"],["ignored"],[1,"speed",3],[2,"rate","0.5"]])");
    // The second entry is an object, which is accepted only because the type row is skipped; a
    // data row must be an array. For the integer columns, 2.0 gives 2 and 2.5 is rounded.
    game["stage"] =
        json::parse(R"([["id","bg_id","npc_id_list","goal_gimmick_id"],{"not":"a row"},[1,2.0,"1,2",2.5]])");
    // Numbers in a text column become their shortest text, so 123456 gives "123456" and 1.5 gives
    // "1.5".
    game["color"] = json::parse(R"([["id","code"],[],[1,123456],[2,1.5],[3,"#ff0000"]])");
    // Columns missing from the header take the record's defaults, checked below; for NpcIdList
    // that is the text "0", not an empty string.
    game["stage_content"] = json::parse(R"([["id","stage_id"],[],[1,4]])");
    // A header and a type row without data make an empty table, which is valid, unlike a missing
    // one.
    game["skin"] = json::parse(R"([["id","name"],[]])");
    game["npc_name"] = json::parse(R"([["id","npc_name"],[],[1,"first"],[1,"second"]])");
    ASSERT_TRUE(model.StoreGameMaster(game));

    const auto& params = model.Game.Parameter.Values();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].Number, 3.0f);
    EXPECT_EQ(params[1].Number, 0.5f);
    const StageDTO& stage = model.Game.Stage.Values()[0];
    EXPECT_EQ(stage.BgId, 2);
    EXPECT_EQ(stage.NpcIdList, "1,2");
    EXPECT_EQ(stage.GoalGimmickId, 2);  // ties go to the even neighbour
    const auto& colors = model.Game.Color.Values();
    EXPECT_EQ(colors[0].Code, "123456");
    EXPECT_EQ(colors[1].Code, "1.5");
    EXPECT_EQ(colors[2].Code, "#ff0000");
    const StageContentDTO& content = model.Game.StageContent.Values()[0];
    EXPECT_EQ(content.StageId, 4);
    EXPECT_EQ(content.WeatherId, 0);
    EXPECT_EQ(content.NpcIdList, "0");
    EXPECT_EQ(content.MultGateRate, 0.0f);
    EXPECT_TRUE(model.Game.Skin.Values().empty());
    EXPECT_EQ(model.Game.NpcName.Values().size(), 2u);  // the cache keeps both rows of id 1

    DBModel later;
    ASSERT_TRUE(later.Game.CacheFromDB());
    EXPECT_TRUE(later.Game.Skin.Values().empty());  // stored, and empty
    ASSERT_EQ(later.Game.NpcName.Values().size(), 1u);
    // Rows are written with REPLACE, so the later row with id 1 overwrites the earlier one.
    EXPECT_EQ(later.Game.NpcName.Values()[0].NpcName, "second");
    EXPECT_EQ(later.Game.Color.Values()[0].Code, "123456");

    json version = json::parse(R"({
        "version_info": [["id","min_version_android"],[],[1,"1.0.0"]],
        "released_master": [["id","android_master_version"],[],[1,7],[2,8]]})");
    ASSERT_TRUE(model.StoreVersionMaster(version));
    EXPECT_EQ(model.Version.VersionInfo.Value()->EveryTimeUpdate, 0);
    EXPECT_EQ(model.Version.VersionInfo.Value()->MinVersionAndroid, "1.0.0");
    // The single quotes belong to the default value itself and must survive the trip through the
    // database, as the check on `later` shows.
    EXPECT_EQ(model.Version.ReleasedMaster.Values()[1].AppVersion, "'0.0.0'");
    ASSERT_TRUE(later.Version.CacheFromDB());
    EXPECT_EQ(later.Version.ReleasedMaster.Values()[0].AppVersion, "'0.0.0'");
    EXPECT_EQ(later.Version.ReleasedMaster.Values()[1].AndroidMasterVersion, 8);
}

TEST_F(MasterTables, IncompleteFileChangesNothing) {
    DBModel model;
    const json good = MakeMaster(model.Game, 2, 1);
    ASSERT_TRUE(model.StoreGameMaster(good));
    const auto before = Dump(model.Game);

    // The bad files use three rows and seed 2 against two rows and seed 1 in the good one, so even
    // a partly applied file would change the dump.
    json missing = MakeMaster(model.Game, 3, 2);
    missing.erase("region");
    json notArray = MakeMaster(model.Game, 3, 2);
    notArray["word"] = "oops";
    json badRow = MakeMaster(model.Game, 3, 2);
    badRow["push"].push_back("not a row");
    // The last two are documents that are not an object at all: an empty array and null.
    for (const json& bad : {missing, notArray, badRow, json::array(), json()}) {
        EXPECT_FALSE(model.StoreGameMaster(bad));
        EXPECT_EQ(Dump(model.Game), before);
    }
    DBModel later;
    ASSERT_TRUE(later.Game.CacheFromDB());
    EXPECT_EQ(Dump(later.Game), before);
}

TEST_F(MasterTables, KilledSaveKeepsThePreviousMasterAndVersion) {
    DBModel model;
    model.InitNow();
    auto policy = std::make_shared<StoredVersion>(model, 1);
    model.SetVersionPolicy(policy);
    ASSERT_TRUE(model.StoreGameMaster(MakeMaster(model.Game, 2, 1)));
    ASSERT_EQ(StoredGameVersion(), 1);
    const auto previous = Dump(model.Game);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Half-way through the save: the first tables are already replaced in the file.
        SQLiteHelper::I().SetTraceHook([](std::string_view sql) {
            // SIGKILL cannot be caught, so no destructor or rollback code runs in the child; what
            // survives depends on the database file alone.
            if (sql.starts_with("REPLACE INTO stage_content")) raise(SIGKILL);
        });
        // Changes the child's copy only. In the parent the version is still 1, and it has to be
        // set again for the second save.
        policy->releasedVersion = 2;
        model.StoreGameMaster(MakeMaster(model.Game, 3, 2));
        // Reached only if the statement above was not seen. The child then exits normally, and the
        // WIFSIGNALED check fails in the parent.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    DBModel after;
    ASSERT_TRUE(after.Game.CacheFromDB());
    EXPECT_EQ(Dump(after.Game), previous);
    EXPECT_EQ(StoredGameVersion(), 1);

    // The same save, not killed, replaces everything and then records the version.
    policy->releasedVersion = 2;
    ASSERT_TRUE(model.StoreGameMaster(MakeMaster(model.Game, 3, 2)));
    ASSERT_TRUE(after.Game.CacheFromDB());
    EXPECT_EQ(Dump(after.Game), Dump(model.Game));
    // Guards against a save that replaced nothing, which the comparison with the previous master
    // would reveal.
    EXPECT_NE(Dump(after.Game), previous);
    EXPECT_EQ(StoredGameVersion(), 2);
}

TEST_F(MasterTables, FailedSaveKeepsTheStoredVersion) {
    DBModel model;
    model.InitNow();
    auto policy = std::make_shared<StoredVersion>(model, 6);
    model.SetVersionPolicy(policy);
    ASSERT_TRUE(model.StoreGameMaster(MakeMaster(model.Game, 2, 2)));
    ASSERT_EQ(StoredGameVersion(), 6);
    // The connection is lost while the bg table is being written: the whole save rolls back.
    policy->releasedVersion = 7;
    SQLiteHelper::I().SetTraceHook([](std::string_view sql) {
        if (sql.starts_with("REPLACE INTO bg")) SQLiteHelper::I().Close();
    });
    // Returns true although the save is lost: the result says that the file was usable and is now
    // in the caches, not that it was stored.
    EXPECT_TRUE(model.StoreGameMaster(MakeMaster(model.Game, 2, 3)));
    // The hook sits on the shared helper, so it is removed before anything else is written through
    // it.
    SQLiteHelper::I().SetTraceHook({});
    EXPECT_EQ(StoredGameVersion(), 6);
    // MakeTable numbers its texts seed * 100 + row, so seed 3 gives "name-300" in the first row,
    // and seed 2 gives "name-200".
    EXPECT_EQ(model.Game.Bg.Values()[0].Name.substr(0, 7), "name-30");  // the new master is used this run
    DBModel after;
    ASSERT_TRUE(after.Game.CacheFromDB());
    EXPECT_EQ(after.Game.Bg.Values().size(), 2u);
    EXPECT_EQ(after.Game.Bg.Values()[0].Name.substr(0, 7), "name-20");  // still the seed-2 master
}
