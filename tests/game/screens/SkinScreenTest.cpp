// The skin screen over the race: its pages and dots, the preview under the race camera, equipping
// from a cell, buying with coins, the back button and the session reward's redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "SkinScreenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "game/base/util/QFUtil.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/manager/CameraManager.h"
#include "game/screens/skin/SkinList.h"
#include "platform/sdk/haptics/Haptics.h"
#include "support/CaseName.h"

namespace {

using engine::Vec4;

constexpr int kPrice = 500;  // "get_skin_coin" of the shipped data
constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Vec4 kBlack{0, 0, 0, 1};

// Returns the dots' colours in page order, so comparing the whole vector checks both how many dots
// there are and which one is lit.
std::vector<Vec4> DotColours() {
    std::vector<Vec4> out;
    for (auto& dot : SkinScreenFixture::View()._scrollView->_pageList) out.push_back(dot->color);
    return out;
}

// The cells on show can include inactive ones, as on a last page with one skin, so these are
// filtered out. The order is kept, which lets tests compare against an ordered list of ids.
std::vector<int> ActiveCellIds() {
    std::vector<int> ids;
    for (auto& cell : SkinScreenFixture::ShownCells())
        if (cell->gameObject().activeSelf()) ids.push_back(cell->_skin.Id);
    return ids;
}

int OwnedCount() {
    return Service::Skin()->GetPlayerSkinListCount();
}

// The page index counts from zero. With six skins to a page, skin 7 is on page (7 - 1) / 6 = 1 and
// skin 13 on page 12 / 6 = 2.
struct PageCase {
    int equipped;
    int page;
    std::vector<int> cells;  // the page's skins, in order
};

// The plain TEST_F cases below use this fixture too. They run without a parameter, so GetParam()
// must stay inside TEST_P bodies.
class SkinPagesTest : public SkinScreenFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SkinPagesTest, ThirteenNormalSkinsMakePagesOfSixSixAndOneAndTheEquippedSkinsPageIsShown) {
    const PageCase c = GetParam();
    // The skins are set before the screen opens, because the page shown at opening follows the
    // equipped skin. In the first case the list holds skin 1 twice, and the checks below still
    // treat it as one owned skin.
    Own({1, c.equipped}, c.equipped);
    Open();

    EXPECT_EQ(Scroller().count(), 3);
    EXPECT_EQ(Scroller().selectedIndex(), c.page);
    // Starts with three grey dots and whitens the expected one, so a second lit dot would fail the
    // comparison as well.
    std::vector<Vec4> dots(3, kGrey);
    dots[static_cast<size_t>(c.page)] = kWhite;
    EXPECT_EQ(DotColours(), dots);
    EXPECT_EQ(ActiveCellIds(), c.cells);
    EXPECT_EQ(ShownCells().size(), 6u);  // the last page hides the cells it does not need

    // The equipped mark is on the equipped skin alone; locked skins are black silhouettes.
    for (auto& cell : ShownCells()) {
        if (!cell->gameObject().activeSelf()) continue;
        const int id = cell->_skin.Id;
        EXPECT_EQ(cell->_selectImage->activeSelf(), id == c.equipped) << id;
        // Skin 1 is owned in each case but is on show only on the first page. With 7 equipped, the
        // page holds 7 to 12, and 7 alone is expected in colour and interactable.
        const bool owned = id == 1 || id == c.equipped;
        EXPECT_EQ(cell->_skinImage->color, owned ? kWhite : kBlack) << id;
        EXPECT_EQ(cell->_skinBtn->interactable, owned) << id;
        EXPECT_TRUE(cell->_skinImage->sprite) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, SkinPagesTest,
                         ::testing::Values(PageCase{1, 0, {1, 2, 3, 4, 5, 6}},
                                           PageCase{7, 1, {7, 8, 9, 10, 11, 12}}, PageCase{13, 2, {13}}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, and this text has a space in it, so it goes
                             // through caseName.
                             return testsupport::caseName("equipped " + std::to_string(info.param.equipped));
                         });

TEST_F(SkinPagesTest, TheScreenOpensOnTheEquippedSkinGrantedAndRunningUnderTheRaceCameraAboveTheList) {
    // Own() is not called here, so the test itself has not handed out the skin found unlocked
    // below. 120 coins are under the price of 500, which is why the purchase button is expected to
    // be visible but not interactable.
    Info().Coin = 120;
    Open();
    EXPECT_TRUE(Service::Skin()->IsPlayerUnlock(1));  // a fresh player is granted the skin it wears
    EXPECT_EQ(Info().PlayerSkinId, 1);

    auto popups = QFPopupManager::I();
    EXPECT_TRUE(popups->_wallet->gameObject().activeSelf());
    EXPECT_EQ(popups->_wallet->_coin->text(), "120");
    EXPECT_FALSE(popups->_key->gameObject().activeSelf());

    // The price, and what 120 coins allow.
    EXPECT_EQ(View().CoinText->text(), "500");
    EXPECT_TRUE(View().UnlockSkinBtn->gameObject().activeSelf());
    EXPECT_TRUE(View().PurchaseSkinBtn->gameObject().activeSelf());
    EXPECT_FALSE(View().PurchaseSkinBtn->interactable);
    EXPECT_FALSE(View().UnlockItemBtn->gameObject().activeSelf());
    EXPECT_EQ(View()._normalTabBtn->_mainColor->color, QFUtil::GetColorFromCode("#4DA6FF"));

    auto model = Model()._previewModel;
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name(), "Default(Clone)");
    auto cam = CameraManager::I()->GetPlayingCamTransform();
    // The model hangs on the race camera's transform, so the local position checked next is
    // relative to the camera: 0.8 up and 7.5 ahead.
    EXPECT_EQ(model->transform().parent(), cam);
    const engine::Vec3 local = model->transform().localPosition();
    EXPECT_NEAR(glm::length(local - engine::Vec3(0.0f, 0.8f, 7.5f)), 0.0f, 1e-4f);
    const engine::Vec3 facing = model->transform().forward();
    // atan2 gives radians between -pi and pi. A heading of 220 degrees comes out as -140, and
    // adding 360 brings it back to 220.
    EXPECT_NEAR(std::atan2(facing.x, facing.z) * 57.29578f + 360.0f, 220.0f, 0.5f);
    for (auto& r : model->getComponentsInChildren<engine::MeshRenderer>(true)) EXPECT_FALSE(r->castShadows);
    ASSERT_TRUE(Model().SkinBg);
    // The backdrop is compared in world space, one unit further along z than the model, whatever
    // way the model itself is turned.
    EXPECT_NEAR(glm::length(Model().SkinBg->transform().position() -
                            (model->transform().position() + engine::Vec3(0, 0, 1))),
                0.0f, 1e-3f);
    app_->runFrames(2);
    EXPECT_EQ(model->getComponent<engine::Animator>()->currentState(0).name, "Run");

    // On the 450 x 800 screen the model stands above the list, the tabs and the buttons.
    auto main = engine::Camera::main();
    ASSERT_TRUE(main);
    const engine::Vec3 feet = main->worldToScreenPoint(model->transform().position());
    // The head is taken as a point 1.9 above the feet in the model's own space, so the model's
    // scale and rotation count in the result.
    const engine::Vec3 head = main->worldToScreenPoint(model->transform().transformPoint({0, 1.9f, 0}));
    // A point behind the camera can still project to a plausible x and y, so a positive depth has
    // to hold before the screen positions mean anything.
    ASSERT_GT(feet.z, 0.0f);
    EXPECT_GT(feet.x, 100.0f);
    EXPECT_LT(feet.x, 350.0f);
    // Screen y grows upward here: the head must stay at least 10 below the top edge at 800, and
    // the feet must stay above the tabs.
    EXPECT_LT(head.y, 790.0f);
    for (const engine::GameObject* part :
         {View()._scrollPanel.get(), &View()._normalTabBtn->gameObject(),
          &View()._specialTabBtn->gameObject(), &View().BackBtn->gameObject()}) {
        const engine::Rect r = ScreenRectOf(*part);
        EXPECT_FALSE(r.contains({feet.x, feet.y}) || r.contains({head.x, head.y})) << part->name();
    }
    // The top edge of the tab is its y plus its height. This is stricter than the loop above,
    // which would also pass if the feet stood below the tab.
    EXPECT_GT(feet.y, ScreenRectOf(View()._normalTabBtn->gameObject()).y +
                          ScreenRectOf(View()._normalTabBtn->gameObject()).height);
}

TEST_F(SkinPagesTest, TappingAnOwnedSkinPreviewsAndEquipsItAtOnceAndTappingItAgainChangesNothing) {
    Own({1, 2, 3}, 1);
    Open();
    // A Ref reads as false once its object is destroyed. Keeping this one lets the test see when
    // the replaced model is gone.
    auto first = Model()._previewModel;
    const int owned = OwnedCount();

    Tap(CellOf(2)->gameObject());
    EXPECT_EQ(Info().PlayerSkinId, 2);
    auto second = Model()._previewModel;
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name(), "Cat(Clone)");
    app_->step();
    EXPECT_FALSE(first);  // the old model went at the end of the frame
    EXPECT_TRUE(CellOf(2)->_selectImage->activeSelf());
    EXPECT_FALSE(CellOf(1)->_selectImage->activeSelf());

    Tap(CellOf(2)->gameObject());
    app_->step();
    EXPECT_EQ(Model()._previewModel, second);
    // Equality alone would also hold for two references to the same destroyed model, so the test
    // checks that it is still alive too.
    EXPECT_TRUE(second);
    EXPECT_EQ(OwnedCount(), owned);
}

TEST_F(SkinPagesTest, SwipingTheListTurnsToTheNextPageWithItsDotAndTapsNoSkin) {
    Own({1, 2}, 1);
    Open();
    // The finger starts 120 to the right of skin 2's centre and ends 140 to the left, crossing
    // that cell. Skin 2 is owned, so a swipe mistaken for a tap would equip it and fail the
    // PlayerSkinId check.
    const engine::Vec2 from = CentreOf(CellOf(2)->gameObject()) + engine::Vec2(120, 0);
    const engine::Vec2 to = from - engine::Vec2(260, 0);
    engine::InputScript script;
    // The script starts in the next frame, so the press falls in a frame that has not run yet.
    const int64_t f = engine::Time::frame() + 1;
    script.at(f).press(from);
    // Twenty even moves of 13 each cover the 260, so the list sees a drag and not a jump.
    for (int i = 1; i <= 20; ++i) script.at(f + i).move(from + (to - from) * (static_cast<float>(i) / 20.0f));
    script.at(f + 21).release(to);
    engine::Input::setScript(script);
    // 22 frames cover the press, the 20 moves and the release. The other 40 leave time for the
    // page to snap into place before snapping() is checked.
    app_->runFrames(22 + 40);

    EXPECT_EQ(Scroller().selectedIndex(), 1);
    EXPECT_FALSE(Scroller().snapping());
    EXPECT_EQ(DotColours(), (std::vector<Vec4>{kGrey, kWhite, kGrey}));
    EXPECT_EQ(ActiveCellIds(), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(Info().PlayerSkinId, 1);
    // The page on show stands at full size and strength; its neighbours fade toward the edges.
    for (auto& [index, page] : Scroller().shownPages()) {
        const float alpha = page->getComponent<engine::CanvasGroup>()->alpha;
        if (index == 1) {
            EXPECT_NEAR(alpha, 1.0f, 1e-3f);
            EXPECT_NEAR(page->transform().localScale().x, 1.0f, 1e-3f);
        } else {
            EXPECT_LT(alpha, 0.5f) << index;
        }
    }
}

TEST_F(SkinPagesTest, ALockedNormalCellIgnoresTaps) {
    Own({1}, 1);
    Open();
    auto preview = Model()._previewModel;
    // Skin 3 is on the same page as the equipped skin 1, so its cell is on screen and the tap
    // really reaches it.
    auto locked = CellOf(3);
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->_skinImage->color, kBlack);
    Tap(locked->gameObject());
    app_->step();
    EXPECT_EQ(Info().PlayerSkinId, 1);
    EXPECT_FALSE(Service::Skin()->IsPlayerUnlock(3));
    EXPECT_EQ(Model()._previewModel, preview);
    EXPECT_TRUE(preview);
}

// The bought ids are listed in the order they are granted, and the last one is expected to end up
// equipped. There may be more taps than purchases.
struct PurchaseCase {
    const char* name;
    int coins;
    int taps;  // in one frame
    std::vector<int> bought;
};

class SkinPurchaseTest : public SkinScreenFixture, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(SkinPurchaseTest, EachTapThatThePlayerCanPayForPaysOnceAndGrantsTheNextSkinOnce) {
    const PurchaseCase c = GetParam();
    Own({1}, 1);
    Info().Coin = c.coins;
    Open();
    EXPECT_EQ(View().PurchaseSkinBtn->interactable, c.coins >= kPrice);

    // The counter may already hold earlier buzzes, so the test compares the difference.
    const size_t buzzes = platform::sdk::haptics().selectionCount();
    // No frame runs between the taps, so each must see the coins left by the one before. 1200 goes
    // to 700 and then 200, while 1000 goes to 500 and then 0, and the third tap finds nothing to
    // pay with.
    for (int i = 0; i < c.taps; ++i) engine::ui::tapAt(CentreOf(View().PurchaseSkinBtn->gameObject()));
    app_->step();

    const int left = c.coins - kPrice * static_cast<int>(c.bought.size());
    EXPECT_EQ(Info().Coin, left);
    EXPECT_EQ(QFPopupManager::I()->_wallet->_coin->text(), std::to_string(left));
    EXPECT_EQ(OwnedCount(), 1 + static_cast<int>(c.bought.size()));
    for (int id : c.bought) EXPECT_TRUE(Service::Skin()->IsPlayerUnlock(id)) << id;
    EXPECT_EQ(Info().PlayerSkinId, c.bought.empty() ? 1 : c.bought.back());
    if (!c.bought.empty()) {
        // CellOf looks among the cells on show. Skins 2 and 5 are both on the first page, so the
        // cell is found without turning the page.
        EXPECT_TRUE(CellOf(c.bought.back())->_selectImage->activeSelf());
    }
    EXPECT_EQ(View().PurchaseSkinBtn->interactable, left >= kPrice);
    EXPECT_EQ(platform::sdk::haptics().selectionCount() - buzzes, c.bought.size());  // one per paid tap
}

// Skins come in release order: Cat (2), then Robot (5).
INSTANTIATE_TEST_SUITE_P(Coins, SkinPurchaseTest,
                         ::testing::Values(PurchaseCase{"exactly the price", 500, 1, {2}},
                                           PurchaseCase{"one short", 499, 1, {}},
                                           PurchaseCase{"two fast taps", 1200, 2, {2, 5}},
                                           PurchaseCase{"three taps, two paid", 1000, 3, {2, 5}}),
                         [](const auto& info) {
                             // Other characters become underscores, one for one: "three taps, two
                             // paid" turns into "three_taps__two_paid". The cast to unsigned char
                             // is needed because isalnum is undefined for negative char values.
                             std::string n = info.param.name;
                             std::replace_if(
                                 n.begin(), n.end(),
                                 [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return n;
                         });

TEST_F(SkinPurchaseTest, BuyingTheLastNormalSkinTakesAwayBothUnlockButtons) {
    std::vector<int> all = NormalIds();
    // Dropping the last id leaves skin 13 as the one normal skin still to buy, so the result does
    // not depend on the release order.
    all.pop_back();
    Own(all, 1);
    Info().Coin = kPrice;
    Open();
    ASSERT_TRUE(View().PurchaseSkinBtn->gameObject().activeSelf());
    Tap(View().PurchaseSkinBtn->gameObject());
    EXPECT_TRUE(Service::Skin()->IsPlayerUnlock(13));
    EXPECT_EQ(Info().Coin, 0);
    EXPECT_FALSE(View().UnlockSkinBtn->gameObject().activeSelf());
    EXPECT_FALSE(View().PurchaseSkinBtn->gameObject().activeSelf());
    EXPECT_FALSE(View().UnlockItemBtn->gameObject().activeSelf());
    // Buying 13 also turns the list to its page, the third, although the screen opened on skin 1's
    // page.
    EXPECT_EQ(Scroller().selectedIndex(), 2);
}

TEST_F(SkinPagesTest, TheBackButtonFlagsTheReturnAndReloadsInGameWithoutTheScreen) {
    Open();
    // These references are kept to show that leaving the screen destroys both the model and the
    // backdrop.
    auto preview = Model()._previewModel;
    auto backdrop = Model().SkinBg;
    ASSERT_EQ(inGameBuilds_, 1);
    // The action has to be set at this point, or finding it empty after the back button would
    // prove nothing.
    ASSERT_TRUE(Service::Stage()->SessionRewardCloseAction);

    Tap(View().BackBtn->gameObject());
    EXPECT_EQ(inGameBuilds_, 2);
    EXPECT_FALSE(engine::Scenes::isLoaded(GlobalSceneName::Skin));
    EXPECT_TRUE(engine::Scenes::isLoaded(GlobalSceneName::InGame));
    EXPECT_FALSE(Presenter());
    EXPECT_TRUE(Service::Stage()->ReturnHomeFromSkin);
    EXPECT_FALSE(Service::Stage()->SessionRewardCloseAction);
    EXPECT_FALSE(preview);
    EXPECT_FALSE(backdrop);
}

TEST_F(SkinPagesTest, TheSessionRewardClosingShowsThePageOfTheSkinTheScreenOpenedOn) {
    Own({1, 2, 3, 4, 5, 6, 7}, 7);
    Open();
    ASSERT_EQ(Scroller().selectedIndex(), 1);
    // Moves away from the opening page and runs a frame before looking up skin 2, whose cell is on
    // the first page.
    Scroller().jumpTo(0);
    app_->step();
    Tap(CellOf(2)->gameObject());
    ASSERT_EQ(Info().PlayerSkinId, 2);
    ASSERT_EQ(Scroller().selectedIndex(), 0);

    // Calls the stored action directly, in place of a closing popup. The list goes back to page 1,
    // where skin 7 is, although skin 2 on page 0 is now equipped.
    Service::Stage()->SessionRewardCloseAction();
    EXPECT_EQ(Scroller().selectedIndex(), 1);
    EXPECT_EQ(DotColours(), (std::vector<Vec4>{kGrey, kWhite, kGrey}));
    EXPECT_EQ(Info().PlayerSkinId, 2);  // only the list is redrawn
}

TEST_F(SkinPagesTest, OpenedOnASkinThatIsNotNormalTheScreenLeavesTheSessionRewardAlone) {
    // Skin 14 is outside the thirteen normal skins, so no page holds it. The list falls back to
    // page 0, and no close action is registered.
    Own({1, 14}, 14);  // an item skin
    Open();
    EXPECT_FALSE(Service::Stage()->SessionRewardCloseAction);
    EXPECT_EQ(Info().PlayerSkinId, 14);
    EXPECT_EQ(Scroller().selectedIndex(), 0);
}

}  // namespace
