// Player tables: first launch, upgrades from older app versions, and the read rules.
#include <gtest/gtest.h>

#include "DataDir.h"
#include "engine/task/Task.h"
#include "game/data/model/DBModel.h"
#include "platform/kvstore/KvStore.h"

namespace {

constexpr int kOk = SQLiteHelper::kOk;

class PlayerTables : public DataDirTest {};

std::vector<std::string> First(const std::vector<std::string>& v, size_t n) { return {v.begin(), v.begin() + n}; }

}  // namespace

TEST_F(PlayerTables, FirstLaunchSeedsTheSingleRowTables) {
    DBModel model;
    EXPECT_TRUE(engine::task::start(model.Init()).done());  // the step sequence ends at once
    EXPECT_TRUE(model.IsInitialize);

    const PlayerInfoDTO* info = model.Player.PlayerInfo.Value();
    ASSERT_NE(info, nullptr);
    PlayerInfoDTO expected;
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
    EXPECT_TRUE(model.Player.PlayerSkin.Cache.empty());
    EXPECT_EQ(model.Player.PlayerSkin.Value(), nullptr);

    // Init runs once per run.
    model.Player.PlayerInfo.Value()->Coin = 5;
    EXPECT_EQ(model.InitNow(), kOk);
    EXPECT_EQ(model.Player.PlayerInfo.Value()->Coin, 5);
}

TEST_F(PlayerTables, OlderPlayerInfoGainsNewColumnsAndKeepsItsValues) {
    // player_info as an older app stored it: the first 29 columns and a played profile.
    PlayerInfoDAO dao;
    ASSERT_EQ(SQLiteHelper::I().CreateTable("player_info", First(dao.AttrList(), 29), First(dao.NameList(), 29),
                                            First(dao.DefaultList(), 29)),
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
    old.UserId = "not stored by the old table";
    const std::vector<PlayerInfoDTO> rows{old};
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
    model.Player.PlayerInfo.Value()->UserId = "u-1";
    ASSERT_EQ(model.Player.PlayerInfo.SaveAll(), kOk);
    DBModel later;
    later.InitNow();
    EXPECT_EQ(*later.Player.PlayerInfo.Value(), *model.Player.PlayerInfo.Value());
}

TEST_F(PlayerTables, SkinRowsAndReadRules) {
    DBModel model;
    model.InitNow();
    PlayerSkinDAO& skins = model.Player.PlayerSkin;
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
        RawDb raw(DbPath(), KeyValueStoreUtility::GetDBKey());
        EXPECT_EQ(raw.Scalar("SELECT is_do_not_sell FROM player_privacy_setting;"), "1");
    }

    DBModel later;
    later.InitNow();
    ASSERT_EQ(later.Player.PlayerSkin.Cache.size(), 2u);
    EXPECT_EQ(later.Player.PlayerSkin.Cache[1].SkinId, 11);
    EXPECT_EQ(later.Player.PlayerSkin.CreateIndex(), 3);
    EXPECT_TRUE(later.Player.PlayerPrivacySetting.Value()->IsDoNotSell);
}

TEST_F(PlayerTables, UnreadableDatabaseStillGivesRecordsButSavesNothing) {
    {
        DBModel first;
        first.InitNow();
        first.Player.PlayerInfo.Value()->Coin = 900;
        ASSERT_EQ(first.Player.PlayerInfo.SaveAll(), kOk);
    }
    const std::string good = KeyValueStoreUtility::GetDBKey();
    const std::string address = KeyValueStoreUtility::_dataPath() + "?tag=DBKey";
    ASSERT_TRUE(platform::KvStore::setString(address, "wrong"));

    DBModel model;
    EXPECT_NE(model.InitNow(), kOk);
    ASSERT_NE(model.Player.PlayerInfo.Value(), nullptr);
    EXPECT_EQ(model.Player.PlayerInfo.Value()->Coin, 0);
    EXPECT_TRUE(model.Player.PlayerInfo.IsUnread());

    // Once the key is back, the seed record must not overwrite the profile it never read.
    ASSERT_TRUE(platform::KvStore::setString(address, good));
    EXPECT_NE(model.Player.PlayerInfo.SaveAll(), kOk);
    DBModel later;
    later.InitNow();
    EXPECT_EQ(later.Player.PlayerInfo.Value()->Coin, 900);
}
