// Player tables: first launch, upgrades from older app versions, and the read rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "DataDir.h"
#include "engine/task/Task.h"
#include "game/data/model/DBModel.h"
#include "platform/kvstore/KvStore.h"

namespace {

constexpr int kOk = SQLiteHelper::kOk;

class PlayerTables : public DataDirTest {};

// Copies the first n entries; n must not exceed v.size(), since v.begin() + n may not pass the
// end.
std::vector<std::string> First(const std::vector<std::string>& v, size_t n) {
    return {v.begin(), v.begin() + n};
}

}  // namespace

TEST_F(PlayerTables, FirstLaunchSeedsTheSingleRowTables) {
    DBModel model;
    EXPECT_TRUE(engine::task::start(model.Init()).done());  // the step sequence ends at once
    EXPECT_TRUE(model.IsInitialize);

    const PlayerInfoDTO* info = model.Player.PlayerInfo.Value();
    ASSERT_NE(info, nullptr);
    PlayerInfoDTO expected;
    // Apart from the id and these four texts, the seeded row must equal a default-built record.
    // The comparison covers the whole record, so a changed seed value or field default shows up
    // here.
    expected.Id = 1;
    expected.OldAppVersion = "0.0.0";
    expected.PlayerName = "0";
    expected.MasterEnv = "0";
    expected.UserId = "0";
    EXPECT_EQ(*info, expected);
    EXPECT_EQ(model.Player.PlayerInfo.Cache.size(), 1u);
    ASSERT_NE(model.Player.PlayerAnalytics.Value(), nullptr);
    PlayerAnalyticsDTO analytics;
    analytics.Id = 1;
    EXPECT_EQ(*model.Player.PlayerAnalytics.Value(), analytics);
    ASSERT_NE(model.Player.PlayerPrivacySetting.Value(), nullptr);
    EXPECT_EQ(model.Player.PlayerPrivacySetting.Value()->Id, 1);
    // The skin table gets no seed row, and Value() on an empty cache gives null rather than a
    // made-up record.
    EXPECT_TRUE(model.Player.PlayerSkin.Cache.empty());
    EXPECT_EQ(model.Player.PlayerSkin.Value(), nullptr);

    // Init runs once per run.
    model.Player.PlayerInfo.Value()->Coin = 5;
    // The 5 was put in the cache and not saved, so a second InitNow that read the tables again
    // would bring back the stored value. It has to report success and leave the cache alone.
    EXPECT_EQ(model.InitNow(), kOk);
    EXPECT_EQ(model.Player.PlayerInfo.Value()->Coin, 5);
}

TEST_F(PlayerTables, OlderPlayerInfoGainsNewColumnsAndKeepsItsValues) {
    // player_info as an older app stored it: the first 29 columns and a played profile.
    PlayerInfoDAO dao;
    // Attributes, names and defaults are parallel lists, so all three are cut at the same 29
    // entries.
    ASSERT_EQ(SQLiteHelper::I().CreateTable("player_info", First(dao.AttrList(), 29),
                                            First(dao.NameList(), 29), First(dao.DefaultList(), 29)),
              kOk);
    PlayerInfoDTO old = dao.SeedRecord();
    old.OldAppVersion = "1.4.0";
    old.Coin = 1234;
    old.EnableSound = true;
    old.SeVolume = 0.5f;
    old.MasterEnv = "prd";
    old.PlayerName = "Ünïcode 'name'";
    old.GameStartedAt = 1700000000;
    old.SkinAppealCount = 77;
    // This text belongs to a column past the 29th. It is cut off below and must not turn up after
    // the upgrade.
    old.UserId = "not stored by the old table";
    const std::vector<PlayerInfoDTO> rows{old};
    // CreateDataList returns one list per column, each holding one text per record. Resizing the
    // outer list to 29 therefore drops columns, not rows.
    auto data = QueryBuilder::CreateDataList(std::span<const PlayerInfoDTO>(rows));
    data.resize(29);
    ASSERT_EQ(SQLiteHelper::I().InsertDataList("player_info", dao.AttrList(), dao.NameList(), data), kOk);

    DBModel model;
    ASSERT_EQ(model.InitNow(), kOk);
    ASSERT_EQ(model.Player.PlayerInfo.Cache.size(), 1u);
    PlayerInfoDTO expected = old;
    expected.UserId = "0";  // the two columns added, with their defaults
    expected.FirstBootTime = 0;
    EXPECT_EQ(*model.Player.PlayerInfo.Value(), expected);

    // And it is written back whole.
    model.Player.PlayerInfo.Value()->FirstBootTime = 2240524800;  // 2041: past the 32-bit range
    // Both fields set here belong to columns the upgrade added, so the save has to reach them as
    // well as the old ones.
    model.Player.PlayerInfo.Value()->UserId = "u-1";
    ASSERT_EQ(model.Player.PlayerInfo.SaveAll(), kOk);
    // A second model has its own caches, so what it holds after InitNow came from the database and
    // not from the first model.
    DBModel later;
    later.InitNow();
    EXPECT_EQ(*later.Player.PlayerInfo.Value(), *model.Player.PlayerInfo.Value());
}

TEST_F(PlayerTables, SkinRowsAndReadRules) {
    DBModel model;
    model.InitNow();
    PlayerSkinDAO& skins = model.Player.PlayerSkin;
    // CreateIndex reserves nothing. The calls in this test give 1 here, then 1 and 2 in the loop,
    // then 3; a counter that moved on with each call would give 4 at the end. Each record must be
    // added before the next index is asked for, or two would share an id.
    EXPECT_EQ(skins.CreateIndex(), 1);
    for (int skinId : {10, 11}) {
        PlayerSkinDTO skin;
        skin.Id = skins.CreateIndex();
        skin.SkinId = skinId;
        skins.Add(skin);
    }
    EXPECT_EQ(skins.CreateIndex(), 3);
    ASSERT_EQ(skins.SaveAll(), kOk);

    model.Player.PlayerPrivacySetting.Value()->IsDoNotSell = true;
    ASSERT_EQ(model.Player.PlayerPrivacySetting.SaveAll(), kOk);
    {
        // Reads the stored value past the DAO and its cache, which shows that a true flag is
        // written as 1. The block closes this connection before the next model opens the database.
        RawDb raw(DbPath(), KeyValueStoreUtility::GetDBKey());
        EXPECT_EQ(raw.Scalar("SELECT is_do_not_sell FROM player_privacy_setting;"), "1");
    }

    DBModel later;
    later.InitNow();
    ASSERT_EQ(later.Player.PlayerSkin.Cache.size(), 2u);
    EXPECT_EQ(later.Player.PlayerSkin.Cache[1].SkinId, 11);
    // The next index follows from the rows read back, so numbering goes on at 3 after a restart.
    EXPECT_EQ(later.Player.PlayerSkin.CreateIndex(), 3);
    EXPECT_TRUE(later.Player.PlayerPrivacySetting.Value()->IsDoNotSell);
}

TEST_F(PlayerTables, ADatabaseNoKeyOpensStopsInitAndSavesNothing) {
    {
        DBModel first;
        first.InitNow();
        first.Player.PlayerInfo.Value()->Coin = 900;
        ASSERT_EQ(first.Player.PlayerInfo.SaveAll(), kOk);
    }
    // Kept so that the right key can be put back at the end; without it the file could not be read
    // again.
    const std::string good = KeyValueStoreUtility::GetDBKey();
    ASSERT_TRUE(KeyValueStoreUtility::AdoptDBKey("wrong"));
    // Taken after the profile was saved and before the failing start, so any byte that start
    // writes to the file shows in the comparison below.
    const std::string before = ReadFile(DbPath());

    DBModel model;
    EXPECT_NE(model.InitNow(), kOk);
    EXPECT_FALSE(model.IsInitialize);
    EXPECT_EQ(model.InitError(),
              "the database " + DbPath() + " cannot be opened with this install's key, or damaged");
    // No profile of defaults stands in for the one that was not read.
    EXPECT_EQ(model.Player.PlayerInfo.Value(), nullptr);
    EXPECT_EQ(ReadFile(DbPath()), before);

    // With the right key back, the same file opens and still holds the 900 coins, so the failed
    // start neither replaced nor reset it.
    ASSERT_TRUE(KeyValueStoreUtility::AdoptDBKey(good));
    DBModel later;
    EXPECT_EQ(later.InitNow(), kOk);
    EXPECT_EQ(later.Player.PlayerInfo.Value()->Coin, 900);
}

// A stored table that lacks a column in the middle (an older app, or a column added between
// others) gains it by name; every other value stays, and saves succeed.
TEST_F(PlayerTables, AMissingMiddleColumnIsAddedByNameAndValuesAreKept) {
    PlayerInfoDAO dao;
    std::vector<std::string> names = dao.NameList(), attrs = dao.AttrList(), defaults = dao.DefaultList();
    // Integer division picks the place: 31 names, for example, give index 15. The three lists must
    // lose the same index to stay parallel.
    const size_t middle = names.size() / 2;
    const std::string dropped = names[middle];
    names.erase(names.begin() + static_cast<long>(middle));
    attrs.erase(attrs.begin() + static_cast<long>(middle));
    defaults.erase(defaults.begin() + static_cast<long>(middle));
    ASSERT_EQ(SQLiteHelper::I().CreateTable("player_info", attrs, names, defaults), kOk);
    // The three fields set here are checked after the upgrade, so none of them may be the column
    // in the middle, whose value is erased below. 0.25 has an exact binary form, which lets the
    // float be compared with ==.
    PlayerInfoDTO old = dao.SeedRecord();
    old.Coin = 4321;
    old.MasterEnv = "prd";
    old.SeVolume = 0.25f;
    // A span over one object serves as a list of one record. The outer index of the result is the
    // column, so the erase below removes the dropped column's value.
    auto texts = QueryBuilder::CreateDataList(std::span<const PlayerInfoDTO>(&old, 1));
    texts.erase(texts.begin() + static_cast<long>(middle));
    ASSERT_EQ(SQLiteHelper::I().InsertDataList("player_info", attrs, names, texts), kOk);

    DBModel model;
    ASSERT_EQ(model.InitNow(), kOk) << model.InitError();
    const PlayerInfoDTO* info = model.Player.PlayerInfo.Value();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Coin, 4321);
    EXPECT_EQ(info->MasterEnv, "prd");
    EXPECT_EQ(info->SeVolume, 0.25f);
    model.Player.PlayerInfo.Value()->Coin = 5000;
    EXPECT_EQ(model.Player.PlayerInfo.SaveAll(), kOk);

    DBModel later;
    ASSERT_EQ(later.InitNow(), kOk);
    EXPECT_EQ(later.Player.PlayerInfo.Value()->Coin, 5000);
    EXPECT_EQ(later.Player.PlayerInfo.Value()->MasterEnv, "prd");
    const DataTable stored = SQLiteHelper::I().GetAllData("player_info");
    // The equal count shows that the column was added once and no other was lost or doubled. It is
    // then searched for by name, so the test does not depend on where in the table it was put.
    EXPECT_EQ(stored.Columns.size(), dao.NameList().size());
    EXPECT_NE(std::find(stored.Columns.begin(), stored.Columns.end(), dropped), stored.Columns.end());
}

// A data folder the game cannot write to stops the set-up with a message naming it.
TEST_F(PlayerTables, ADataFolderThatIsAPlainFileStopsInit) {
    const std::filesystem::path file = dir_ / "plain";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Init looks at it.
    std::ofstream(file) << "x";
    KeyValueStoreUtility::SetPersistentDataPath(file.string());
    DBModel model;
    EXPECT_NE(model.InitNow(), kOk);
    EXPECT_FALSE(model.IsInitialize);
    EXPECT_EQ(model.InitError(), "the data folder " + file.string() + " is not a folder");
    EXPECT_EQ(ReadFile(file), "x");
}

// A start killed between making its write probe and removing it leaves the probe behind; the next
// start removes it. Only names the probe itself takes are touched.
TEST_F(PlayerTables, WriteProbesAKilledStartLeftAreRemovedAtTheNextStart) {
    // A probe's name is the prefix and six more characters. The kept names each miss that in one
    // way: "notes" has five, the second lacks the leading dot and "AbC1234" has seven.
    const std::string stale[] = {".write-probe-AbC123", ".write-probe-zz9Q0x"};
    const std::string kept[] = {".write-probe-notes", "write-probe-AbC123", ".write-probe-AbC1234"};
    for (const auto& name : stale) std::ofstream(dir_ / name) << "";
    for (const auto& name : kept) std::ofstream(dir_ / name) << "mine";
    // "Folder" has six letters, so the name fits a probe's pattern; it must stay because it is a
    // directory and not a file.
    std::filesystem::create_directory(dir_ / ".write-probe-Folder");
    DBModel model;
    ASSERT_EQ(model.InitNow(), kOk) << model.InitError();
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir_ / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(ReadFile(dir_ / name), "mine") << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / ".write-probe-Folder"));
}
