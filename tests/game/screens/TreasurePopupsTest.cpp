// The treasure-box popup (keys, refills after a rewarded ad, the skin box) and the clear popup
// (its drawn multiplier, the interstitial past the stage orders, Next that pays once).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Scenes.h"
#include "engine/core/Text.h"
#include "game/content/popup/CatalogTemplates.h"
#include "game/screens/treasure/ClearPopup.h"
#include "game/screens/treasure/SelectBoxPopup.h"
#include "game/services/progress/SkinService.h"

namespace {

using platform::sdk::AdShowResult;

class TreasurePopupTest : public ScreensFixture {
protected:
    // Passes Init's answer back through accepted when the caller wants it, and calls Show whatever
    // that answer was. After a refusal the popup is destroyed during the wait, so the returned
    // reference then reads as false.
    engine::Ref<SelectBoxPopup> OpenBoxes(const std::optional<SkinDTO>& skin, bool* accepted = nullptr) {
        auto popup = Open<SelectBoxPopup>(Popup::SelectBoxPopup);
        if (!popup) return popup;
        const bool ok = popup->Init(skin);
        if (accepted) *accepted = ok;
        popup->Show();
        Seconds(1.2);  // past the boxes' random wait
        return popup;
    }
    // Counts the key icons that are lit, apart from _keyCount, so tests can check that the display
    // agrees with the number.
    static int KeysShown(const SelectBoxPopup& p) {
        return static_cast<int>(
            std::count_if(p._keyCells.begin(), p._keyCells.end(), [](auto& k) { return k->IsOn(); }));
    }
    // Returns the boxes not yet clicked, in the popup's order. It is a snapshot, so a box clicked
    // afterwards stays in the vector.
    static std::vector<engine::Ref<BoxCell>> Closed(const SelectBoxPopup& p) {
        std::vector<engine::Ref<BoxCell>> out;
        for (auto& cell : p._boxCells)
            if (!cell->_isClick) out.push_back(cell);
        return out;
    }
    // Opens `n` boxes that are still closed, as the player taps them.
    void OpenBoxesByTap(SelectBoxPopup& p, int n) {
        // The list is read again for each tap because the box just opened drops out of it. At
        // least n boxes must still be closed, since front() on an empty vector is undefined.
        for (int i = 0; i < n; ++i) Click(Closed(p).front()->_btn);
    }
    // The button's parent is the object that is switched on and off, so tests look at it and not
    // at the button.
    engine::Ref<engine::GameObject> RetryKey(SelectBoxPopup& p) {
        return p._retryKeyBtn->gameObject().parent();
    }
};

TEST_F(TreasurePopupTest, WithoutASkinTheNineBoxesHoldTheBoxCoinAmountsAndTheCoinShowsOnTop) {
    auto popup = OpenBoxes(std::nullopt);
    ASSERT_TRUE(popup);
    std::vector<int> amounts;
    for (auto& cell : popup->_boxCells) {
        EXPECT_FALSE(cell->IsSkinBox());
        EXPECT_TRUE(cell->_coinItem->activeSelf());
        EXPECT_EQ(cell->_coin->text(), engine::text::toString(static_cast<int64_t>(cell->Coin())));
        amounts.push_back(cell->Coin());
        EXPECT_EQ(cell->_animator->Animator->currentState(0).name, BoxCell::WaitStateName) << "boxes wobble";
    }
    // Boxes may hold the amounts in any order, so both sides are sorted. Comparing whole vectors
    // also catches an amount that is repeated or left out.
    std::sort(amounts.begin(), amounts.end());
    std::vector<int> rows;
    for (const auto& row : Db().Game.BoxCoin.Cache) rows.push_back(row.Coin);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(amounts, rows);
    EXPECT_FALSE(popup->_rawImage->gameObject().activeSelf());
    EXPECT_TRUE(popup->_coinImage->activeSelf());
}

TEST_F(TreasurePopupTest, EachOpenedBoxCostsAKeyAndPaysWhatItShows) {
    auto popup = OpenBoxes(std::nullopt);
    ASSERT_TRUE(popup);
    int expected = Service::Player()->Coin();
    for (int opened = 1; opened <= 3; ++opened) {
        // The box is picked before the click, because afterwards it no longer counts as closed.
        // Its amount is added to the expected total before the payment happens.
        auto cell = Closed(*popup).front();
        expected += cell->Coin();
        Click(cell->_btn);
        EXPECT_EQ(Service::Player()->Coin(), expected);
        EXPECT_EQ(popup->_keyCount, 3 - opened);
        EXPECT_EQ(KeysShown(*popup), 3 - opened);
        EXPECT_EQ(cell->_animator->Animator->currentState(0).name, BoxCell::OpenStateName);
        // A second tap on the opened box does nothing and costs nothing.
        if (opened < 3) {
            // Left out after the third box: with no key left the boxes lock, so a tap then would
            // not show whether an opened box itself refuses it.
            Click(cell->_btn);
            EXPECT_EQ(Service::Player()->Coin(), expected);
            EXPECT_EQ(popup->_keyCount, 3 - opened);
        }
    }
    // No key left: the boxes lock, the retry and close buttons fade in.
    for (auto& cell : popup->_boxCells) EXPECT_FALSE(cell->_btn->isInteractable());
    EXPECT_TRUE(popup->_btnGroup->gameObject().activeSelf());
    // The group is active at once, but its alpha takes time to rise, so the test waits before
    // expecting full opacity.
    Seconds(0.4);
    EXPECT_NEAR(popup->_btnGroup->alpha, 1.0f, 1e-4f);
    EXPECT_TRUE(RetryKey(*popup)->activeSelf());
    // The key count never drops below zero, however the call comes.
    popup->DecreaseKey();
    EXPECT_EQ(popup->_keyCount, 0);
}

TEST_F(TreasurePopupTest, TheRetryRefillsThreeKeysAfterItsAdTwiceAtMost) {
    StartAds();
    auto popup = OpenBoxes(std::nullopt);
    ASSERT_TRUE(popup);
    // The numbers come out even: three keys at the start and two refills of three make nine keys
    // for the nine boxes.
    for (int refill = 1; refill <= 2; ++refill) {
        OpenBoxesByTap(*popup, 3);
        ASSERT_EQ(popup->_keyCount, 0);
        ASSERT_TRUE(RetryKey(*popup)->activeSelf()) << "refill " << refill;
        Click(popup->_retryKeyBtn);
        EXPECT_TRUE(popup->IsRetryPending());
        EXPECT_FALSE(popup->CloseBtn->isInteractable()) << "no close while the ad is pending";
        Click(popup->_retryKeyBtn);
        EXPECT_EQ(RewardedShows(), refill) << "a second tap asks for no second ad";
        // The ad ends some frames later, so the test polls the pending flag. The limit of 300
        // frames makes it fail instead of hanging if the flag never clears.
        ASSERT_TRUE(RunUntil([&] { return !popup->IsRetryPending(); }, 60 * 5));
        EXPECT_EQ(popup->_keyCount, 3);
        EXPECT_EQ(KeysShown(*popup), 3);
        EXPECT_EQ(popup->_retryCount, refill);
        EXPECT_TRUE(popup->CloseBtn->isInteractable());
        // Running out of keys locked the boxes, so the refill has to unlock those still closed:
        // six after the first round, three after the second.
        for (auto& cell : Closed(*popup)) EXPECT_TRUE(cell->_btn->isInteractable());
        Seconds(0.4);
        EXPECT_FALSE(popup->_btnGroup->gameObject().activeSelf()) << "faded out and gone";
    }
    OpenBoxesByTap(*popup, 3);
    EXPECT_EQ(Closed(*popup).size(), 0u);
    EXPECT_FALSE(RetryKey(*popup)->activeSelf()) << "no third refill";
    EXPECT_TRUE(popup->_btnGroup->gameObject().activeSelf()) << "close stays";
}

TEST_F(TreasurePopupTest, AFailedRetryAdLeavesTheRetryUsableAndALateOneTouchesAClosedPopupNot) {
    StartAds();
    auto popup = OpenBoxes(std::nullopt);
    ASSERT_TRUE(popup);
    OpenBoxesByTap(*popup, 3);
    // The outcome is set before the click that shows the ad. An ad closed early gives no reward,
    // so the keys stay at zero while both buttons become usable again.
    NextRewarded(AdShowResult::ClosedEarly);
    Click(popup->_retryKeyBtn);
    ASSERT_TRUE(RunUntil([&] { return !popup->IsRetryPending(); }, 60 * 5));
    EXPECT_EQ(popup->_keyCount, 0) << "no reward, no keys";
    EXPECT_TRUE(popup->CloseBtn->isInteractable());
    EXPECT_TRUE(popup->_retryKeyBtn->isInteractable());

    // The popup goes while its next ad is still running: the reward changes nothing.
    Click(popup->_retryKeyBtn);
    // The ad must still be running here, otherwise destroying the popup would not test a reward
    // that arrives after it is gone.
    ASSERT_TRUE(popup->IsRetryPending());
    engine::destroy(popup->gameObject().ref());
    Frames(1);
    // Read after the popup has been destroyed and before the ad ends, so a coin paid by the late
    // result would show up as a difference.
    const int coins = Service::Player()->Coin();
    Seconds(4);
    EXPECT_GE(platform::sdk::recorder().count("ads.rewarded.receivedReward") +
                  platform::sdk::recorder().count("ads.rewarded.hidden"),
              1u);
    EXPECT_EQ(Service::Player()->Coin(), coins);
    EXPECT_EQ(popups_->PopupCount(), 0);
}

TEST_F(TreasurePopupTest, TheSkinBoxIsMarkedByItsFlagAndGrantsAndEquipsTheSkin) {
    // A box_coin row of 0 coins stays a coin box.
    Db().Game.BoxCoin.Cache.front().Coin = 0;
    const SkinDTO skin = SkinNamed("Robot");
    // The skin has to be locked at first, or finding it unlocked after the click would prove
    // nothing.
    ASSERT_FALSE(Service::Skin()->IsPlayerUnlock(skin.Id));
    auto popup = OpenBoxes(skin);
    ASSERT_TRUE(popup);
    std::vector<engine::Ref<BoxCell>> skinBoxes;
    for (auto& cell : popup->_boxCells)
        if (cell->IsSkinBox()) skinBoxes.push_back(cell);
    ASSERT_EQ(skinBoxes.size(), 1u);
    auto box = skinBoxes.front();
    EXPECT_TRUE(box->_skinItem->activeSelf());
    EXPECT_FALSE(box->_coinItem->activeSelf());
    EXPECT_EQ(box->_skinImage->texture, popup->RenderTexture());
    ASSERT_TRUE(popup->SkinModel());
    EXPECT_NEAR(popup->SkinModel()->transform().eulerAngles().y, 180.0f, 1e-3f);
    int coinBoxesOfZero = 0;
    // Adds one for a box that is not the skin box and holds 0 coins. A popup that recognised the
    // skin box by its zero amount would confuse the two.
    for (auto& cell : popup->_boxCells) coinBoxesOfZero += !cell->IsSkinBox() && cell->Coin() == 0 ? 1 : 0;
    EXPECT_EQ(coinBoxesOfZero, 1) << "the zero row shows as coins";

    const int coins = Service::Player()->Coin();
    Click(box->_btn);
    EXPECT_TRUE(Service::Skin()->IsPlayerUnlock(skin.Id));
    EXPECT_EQ(Service::Player()->PlayerSkinId(), skin.Id);
    // The skin box pays no coins but still costs a key, so the count goes from three to two.
    EXPECT_EQ(Service::Player()->Coin(), coins);
    EXPECT_EQ(popup->_keyCount, 2);
}

TEST_F(TreasurePopupTest, TooFewBoxRowsAreRefusedAndThePopupCloses) {
    struct Case {
        size_t rows;
        bool withSkin;
        bool accepted;
    };
    // Nine boxes need nine coin rows, or eight when one box holds a skin. So 8 rows fail without a
    // skin and pass with one, while 7 rows and a skin fill only eight boxes and are refused.
    for (const Case& c :
         {Case{8, false, false}, Case{8, true, true}, Case{7, true, false}, Case{0, false, false}}) {
        // The resize below cuts the shared table, so each case loads the shipped data again and
        // resets the player. Without this, a case would start from the rows left by the one
        // before.
        tools::racesim::ClearCaches();
        ASSERT_TRUE(testsupport::loadShippedMaster());
        tools::racesim::ResetPlayer(1, "test");
        Db().Game.BoxCoin.Cache.resize(c.rows);
        bool accepted = false;
        auto popup =
            OpenBoxes(c.withSkin ? std::optional<SkinDTO>(SkinNamed("Robot")) : std::nullopt, &accepted);
        EXPECT_EQ(accepted, c.accepted) << c.rows << (c.withSkin ? " with a skin" : "");
        EXPECT_EQ(static_cast<bool>(popup), c.accepted) << "a refused popup is gone";
        // A refused popup has already gone, so an accepted one is all there is to remove here. The
        // count must be back at zero before the next case.
        if (popup) engine::destroy(popup->gameObject().ref());
        Frames(1);
        EXPECT_EQ(popups_->PopupCount(), 0);
    }
}

class ClearPopupTest : public ScreensFixture {
protected:
    // Creates the popup straight from its prefab under the popup root. The order is given through
    // Init before Show, and the short wait lets it appear before tests read it.
    engine::Ref<ClearPopup> OpenClear(const StageOrderDTO& order) {
        auto popup = engine::instantiateAs<ClearPopup>(
            engine::Resources::load<engine::Prefab>(game::content::CatalogTemplates::ClearPopupPath),
            popups_->_root);
        if (!popup) return popup;
        popup->Init(order);
        popup->Show();
        Seconds(0.3);
        return popup;
    }
    // Sets the id, the coins and the ad flag, which are what these tests vary. Other fields keep
    // their defaults.
    static StageOrderDTO Order(int id, int coin, int isShowAds) {
        StageOrderDTO order;
        order.Id = id;
        order.Coin = coin;
        order.IsShowAds = isShowAds;
        return order;
    }
    // Counts recorded calls by the start of their name, so different kinds of haptic call add to
    // one total.
    static int Haptics() {
        int n = 0;
        for (const auto& call : platform::sdk::recorder().calls())
            n += call.name.starts_with("haptics.") ? 1 : 0;
        return n;
    }
    // The number of orders marks the edge of the table: an order with this id counts as inside it,
    // and one more is past it.
    static int OrderRows() { return static_cast<int>(Service::Stage()->StageOrders().size()); }
};

TEST_F(ClearPopupTest, TheBonusMultiplierIsDrawnAgainstClearBonusRate) {
    SetParameter("clear_get_normal_coin_mult", 2);
    SetParameter("clear_get_bonus_coin_mult", 5);
    struct Case {
        float rate;
        int mult;
    };
    // A rate of 0 or 1 makes the random draw certain, so each of the twenty draws must give the
    // same multiplier: 2 at rate 0 and 5 at rate 1.
    for (const Case& c : {Case{0.0f, 2}, Case{1.0f, 5}}) {
        SetParameter("clear_bonus_rate", c.rate);
        for (int draw = 0; draw < 20; ++draw) {
            auto popup = OpenClear(Order(1, 40, 0));
            ASSERT_TRUE(popup);
            EXPECT_EQ(popup->Multiplier(), c.mult) << "rate " << c.rate;
            EXPECT_EQ(popup->_rewardMultText->text(),
                      "\xC3\x97" + engine::text::toString(static_cast<int64_t>(c.mult)));
            // The coins still read as the plain 40, whatever multiplier was drawn, since the
            // reward has not been taken.
            EXPECT_EQ(popup->_coinText->text(), "+40");
            engine::destroy(popup->gameObject().ref());
            Frames(1);
        }
    }
}

TEST_F(ClearPopupTest, PastTheStageOrdersTheInterstitialComesEveryIntervalAndNeverWithoutOne) {
    struct Case {
        float interval;
        std::vector<bool> shows;  // for five clears past the table
    };
    for (const Case& c :
         {Case{3, {false, false, true, false, false}}, Case{1, {true, true, true, true, true}},
          Case{0, {false, false, false, false, false}}}) {
        SetParameter("show_interval_ads_over_preparation_stage", c.interval);
        // The count is kept by the stage service and outlives each popup, so it has to start from
        // zero for every interval.
        Service::Stage()->OverPreparationCount = 0;
        for (size_t i = 0; i < c.shows.size(); ++i) {
            // These ids start one past the table and the order's ad flag is 0, so an interstitial
            // here can come from the interval alone. With 3 it comes at the third clear, with 1 at
            // every clear, with 0 never.
            auto popup = OpenClear(Order(OrderRows() + 1 + static_cast<int>(i), 10, 0));
            ASSERT_TRUE(popup);
            EXPECT_EQ(popup->ShowsInterstitial(), c.shows[i])
                << "interval " << c.interval << ", clear " << i + 1;
            // The count goes up with each clear past the table, whether or not an interstitial is
            // due, even with an interval of 0.
            EXPECT_EQ(Service::Stage()->OverPreparationCount, static_cast<int>(i) + 1);
            engine::destroy(popup->gameObject().ref());
            Frames(1);
        }
    }
    // Inside the table the order's own column decides and the count stays.
    for (int flag : {0, 1}) {
        // The interval is still 0 from the last case, so an interstitial here can come only from
        // the order's flag. The count is still 5 after that case's five clears.
        auto popup = OpenClear(Order(OrderRows(), 10, flag));
        EXPECT_EQ(popup->ShowsInterstitial(), flag == 1);
        EXPECT_EQ(Service::Stage()->OverPreparationCount, 5);
        engine::destroy(popup->gameObject().ref());
        Frames(1);
    }
}

TEST_F(ClearPopupTest, TheRewardMultipliesTheCoinsAndNextPaysOnceThenLoadsTheNextScene) {
    StartAds();
    // With the rate at 1 the bonus multiplier is certain, so the order's 40 coins become 40 x 3 =
    // 120.
    SetParameter("clear_bonus_rate", 1);
    SetParameter("clear_get_bonus_coin_mult", 3);
    SetParameter("fullscreen_ad_show_game_start_time", 0);
    SetParameter("fullscreen_ad_interval", 0);
    SetParameter("fullscreen_ad_rate", 1);
    // Registers the scene with an empty builder, so Next can load it without building a real race.
    engine::SceneRegistry::add("InGame", [](engine::Scene&) {});
    auto popup = OpenClear(Order(1, 40, 1));
    ASSERT_TRUE(popup);
    const int coins = Service::Player()->Coin();
    // The coins and haptics are read before the first click, so later checks compare against these
    // values and not against fixed totals.
    const int haptics = Haptics();

    Click(popup->_rewardBtn);
    EXPECT_FALSE(popup->_nextBtn->isInteractable()) << "Next waits for the reward's ad";
    // The reward button disappears once the reward is in, which is the sign the test waits for
    // before it reads the new amount.
    ASSERT_TRUE(RunUntil([&] { return !popup->_rewardBtn->gameObject().activeSelf(); }, 60 * 5));
    EXPECT_EQ(popup->CoinsToGive(), 120);
    EXPECT_EQ(popup->_coinText->text(), "+120");
    EXPECT_TRUE(popup->_nextBtn->isInteractable());
    EXPECT_EQ(Service::Player()->Coin(), coins) << "paid at Next";

    // No frame runs between these two clicks, so the second arrives before the scene has changed.
    // The checks below expect one payment of 120, one interstitial and one buzz from the pair.
    engine::ui::click(popup->_nextBtn);
    engine::ui::click(popup->_nextBtn);
    app_->step();
    EXPECT_EQ(Service::Player()->Coin(), coins + 120);
    EXPECT_EQ(InterstitialShows(), 1);
    EXPECT_EQ(Haptics(), haptics + 2) << "one for the reward, one for Next";
    Frames(1);
    EXPECT_FALSE(popup) << "the next scene has replaced this one";
}

}  // namespace
