// Skins: granting, the offer order and its counter, the random picks.
#include <gtest/gtest.h>

#include <set>

#include "game/services/PlayerServiceFixture.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"

namespace {

using core_services_test::ServicesTest;

// Checks skin ownership and the offers that depend on it. The fixture replaces the skin table
// before each test, and tests then shape the set of unowned skins by granting some of them.
// GetAppealOrderSkinList, GetGachaSkin and GetLockSkinGacha leave granted skins out, while the
// other lists keep them. GetGachaSkin also reads Info().SkinAppealCount, which the tests set
// directly before asking for an offer. Random picks are drawn many times and compared as sets.
SkinDTO MakeSkin(int id, SkinType type, int sortOrder, int releaseOrder) {
    SkinDTO s;
    s.Id = id;
    s.Name = "skin" + std::to_string(id);
    s.SkinType = static_cast<int>(type);
    s.SortOrder = sortOrder;
    s.ReleaseOrder = releaseOrder;
    s.Coin = 100 * id;
    return s;
}

std::vector<int> Ids(const std::vector<SkinDTO>& skins) {
    std::vector<int> ids;
    for (const auto& s : skins) ids.push_back(s.Id);
    return ids;
}

class SkinServiceTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        gm_->PlayerService = std::make_shared<PlayerService>();
        gm_->AnalyticsService = std::make_shared<AnalyticsService>();
        Service::Player()->Init();
        // Normal 1..4 with release orders 3, 1, 2, 2; Item 5, 6; Special 7.
        Db().Game.Skin.Cache = {
            MakeSkin(1, SkinType::Normal, 4, 3),  MakeSkin(2, SkinType::Normal, 2, 1),
            MakeSkin(3, SkinType::Normal, 2, 2),  MakeSkin(4, SkinType::Normal, 1, 2),
            MakeSkin(5, SkinType::Item, 1, 1),    MakeSkin(6, SkinType::Item, 1, 1),
            MakeSkin(7, SkinType::Special, 1, 1),
        };
    }
    // Grants through the real CreatePlayerSkin, so each new id also saves a row and sends an
    // event; an id already owned changes nothing.
    void Own(std::initializer_list<int> ids) {
        for (int id : ids) skins.CreatePlayerSkin(id);
    }
    SkinService skins;
};

TEST_F(SkinServiceTest, GrantingAddsOneSavedRowAndReportsTheCount) {
    CountSaves("player_skin");
    skins.CreatePlayerSkin(3);
    skins.CreatePlayerSkin(5);
    EXPECT_EQ(saves_, 2);
    EXPECT_EQ(skins.GetPlayerSkinListCount(), 2);
    std::vector<std::string> events;
    // The number in the event is the count after the grant, so the first skin reports 1 and not 0.
    for (const auto& e : platform::sdk::recorder().named("gameAnalytics.newDesignEvent"))
        events.push_back(e.args["id"]);
    EXPECT_EQ(events, (std::vector<std::string>{"UnlockSkinCount:1", "UnlockSkinCount:2"}));
    EXPECT_TRUE(skins.IsPlayerUnlock(3));
    EXPECT_FALSE(skins.IsPlayerUnlock(1));

    // Already owned: no row, no save, no event.
    const size_t calls = platform::sdk::recorder().calls().size();
    skins.CreatePlayerSkin(3);
    EXPECT_EQ(saves_, 2);
    EXPECT_EQ(skins.GetPlayerSkinListCount(), 2);
    // Comparing the total number of recorded calls rules out any other SDK call too, not just a
    // repeated design event.
    EXPECT_EQ(platform::sdk::recorder().calls().size(), calls);

    // Granting does not equip.
    EXPECT_EQ(Service::Player()->PlayerSkinId(), 1);

    // A fresh DAO loads the rows from storage, so the check does not lean on what the service
    // holds in memory. Row ids follow the order of granting (1, 2) and are separate from the skin
    // ids (3, 5).
    PlayerSkinDAO stored;
    ASSERT_TRUE(stored.Record2Cache());
    ASSERT_EQ(stored.Cache.size(), 2u);
    EXPECT_EQ(stored.Cache[0].Id, 1);
    EXPECT_EQ(stored.Cache[0].SkinId, 3);
    EXPECT_EQ(stored.Cache[1].Id, 2);
    EXPECT_EQ(stored.Cache[1].SkinId, 5);
}

TEST_F(SkinServiceTest, ListsByTypeAndOrder) {
    Own({2});
    // Sort orders are 1 for skin 4, 2 for skins 2 and 3, and 4 for skin 1. Skin 2 is owned and
    // still listed.
    EXPECT_EQ(Ids(skins.GetSkinTypeList(SkinType::Normal)),
              (std::vector<int>{4, 2, 3, 1}));  // ties in table order
    EXPECT_EQ(Ids(skins.GetVersionUnlockSkinList(SkinType::Normal)), (std::vector<int>{1, 2, 3, 4}));
    // Sorted by release order: skins 3 and 4 share 2 and keep their table order, then skin 1 with
    // 3.
    EXPECT_EQ(Ids(skins.GetAppealOrderSkinList(SkinType::Normal)), (std::vector<int>{3, 4, 1}));  // 2 owned
    EXPECT_EQ(Ids(skins.GetSkinTypeList(SkinType::Special)), (std::vector<int>{7}));
    EXPECT_TRUE(skins.GetSkinTypeList(SkinType::None).empty());
    EXPECT_EQ(skins.GetSkinDTO(6)->Name, "skin6");
    EXPECT_EQ(skins.GetSkinDTO(99), std::nullopt);
}

TEST_F(SkinServiceTest, OfferWalksTheReleaseOrderThenTurnsRandom) {
    // Release orders 3, 1, 2 put the ids in the order 2, 3, 1, which counters 0, 1 and 2 index.
    // Sort orders are all equal, so they cannot produce that result.
    Db().Game.Skin.Cache = {MakeSkin(1, SkinType::Normal, 1, 3), MakeSkin(2, SkinType::Normal, 1, 1),
                            MakeSkin(3, SkinType::Normal, 1, 2)};
    struct Case {
        int appealCount;
        std::optional<int> exact;  // else a random unowned Normal skin
    };
    // With three unowned skins, 3 is the first counter past the end; negative counters must also
    // turn to the random pick instead of indexing the list.
    const Case cases[] = {{0, 2},
                          {1, 3},
                          {2, 1},
                          {3, std::nullopt},
                          {50, std::nullopt},
                          {-1, std::nullopt},
                          {INT_MIN, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appealCount);
        Info().SkinAppealCount = c.appealCount;
        const auto offer = skins.GetGachaSkin(SkinType::Normal);
        ASSERT_TRUE(offer);
        if (c.exact)
            EXPECT_EQ(offer->Id, *c.exact);
        else
            EXPECT_TRUE(offer->Id >= 1 && offer->Id <= 3);
    }

    // A taken offer leaves the order, so the same counter points at the next skin.
    Info().SkinAppealCount = 1;
    // The unowned order shrinks from 2, 3, 1 to 2, 1, so index 1 now gives skin 1.
    Own({3});
    EXPECT_EQ(skins.GetGachaSkin(SkinType::Normal)->Id, 1);

    // Out of range with one skin left: always that one; with none left: no offer.
    Info().SkinAppealCount = 5;
    Own({2});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(skins.GetGachaSkin(SkinType::Normal)->Id, 1);
    Own({1});
    EXPECT_EQ(skins.GetGachaSkin(SkinType::Normal), std::nullopt);
    // Counter 0 is the start of the order, yet an empty order still has to give no offer.
    Info().SkinAppealCount = 0;
    EXPECT_EQ(skins.GetGachaSkin(SkinType::Normal), std::nullopt);
}

TEST_F(SkinServiceTest, RandomOfferCoversTheUnownedSkinsOnly) {
    Own({1});
    // Ten is past the three unowned Normal skins, which forces the random branch.
    Info().SkinAppealCount = 10;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) seen.insert(skins.GetGachaSkin(SkinType::Normal)->Id);
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(SkinServiceTest, TreasurePickPrefersNormalThenItemAndNeverSpecial) {
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) seen.insert(skins.GetLockSkinGacha()->Id);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    // Item skins come up only once no Normal skin is left to pick.
    Own({1, 2, 3, 4});
    seen.clear();
    for (int i = 0; i < 40; ++i) seen.insert(skins.GetLockSkinGacha()->Id);
    EXPECT_EQ(seen, (std::set<int>{5, 6}));
    Own({5, 6});
    EXPECT_EQ(skins.GetLockSkinGacha(), std::nullopt);  // skin 7 (Special) still unowned
}

TEST_F(SkinServiceTest, EmptySkinTableHasNoOffers) {
    Db().Game.Skin.Cache.clear();
    EXPECT_EQ(skins.GetGachaSkin(SkinType::Normal), std::nullopt);
    EXPECT_EQ(skins.GetLockSkinGacha(), std::nullopt);
    EXPECT_TRUE(skins.GetAppealOrderSkinList(SkinType::Item).empty());
}

}  // namespace
