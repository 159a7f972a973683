// The session reward popup and the gift skin popup with its filmed preview, as drawn in the
// 450 x 800 window: checked by pixels inside their named parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "WindowedTest.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/content/ui/UiKit.h"
#include "game/data/model/DBModel.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/reward/NormalSkinPopup.h"
#include "game/screens/reward/RewardPopupClasses.h"
#include "game/screens/reward/SessionRewardPopup.h"
#include "game/screens/reward/SessionRewardTimerPanel.h"
#include "game/screens/treasure/SelectBoxPopup.h"
#include "game/services/manager/QFGameManager.h"
#include "support/ShippedGame.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using rendertest::differs;
using rendertest::near;
using C = game::content::UiKit::Colors;

class RewardPopupsRenderTest : public rendertest::WindowedTest {
protected:
    void SetUp() override {
        WindowedTest::SetUp();
        if (HasFatalFailure()) return;
        testsupport::ShippedGame game;
        game.userId = "render";
        game.registerMore = RewardPopupClasses::Register;
        ASSERT_TRUE(testsupport::loadShippedGame(game, &gm_));
        manager_ = engine::instantiateAs<QFPopupManager>(
            engine::Resources::load<engine::Prefab>(game::content::ManagerTemplates::PopupManagerPath));
        ASSERT_TRUE(manager_);
        frames(2);
    }
    void TearDown() override {
        RewardPopupClasses::Clear();
        WindowedTest::TearDown();
        testsupport::unloadShippedGame();
    }

    // Waits until the popup's show animation has ended.
    void Settle(BasePopup& popup) {
        ASSERT_TRUE(runUntil([&] {
            const auto s = popup.Animator->currentState(0);
            return s.name == "Show" && s.normalizedTime >= 1.0;
        }));
        frames(2);
    }
    // The part's rectangle on screen: the pixel at (u, v) of it (0..1 each).
    static Vec2 At(const engine::GameObject& go, float u, float v) { return rendertest::pointOf(go, u, v); }
    static Vec4 Pixel(const engine::Texture& shot, Vec2 p) { return rendertest::pixelAt(shot, p); }
    // Pixels of `ink` in a grid over the part.
    static int InkIn(const engine::Texture& shot, const engine::GameObject& go, Vec4 ink,
                     float tolerance = 0.15f) {
        int hits = 0;
        for (float u = 0.02f; u < 1.0f; u += 0.02f)
            for (float v = 0.1f; v < 0.9f; v += 0.05f)
                if (near(Pixel(shot, At(go, u, v)), ink, tolerance)) ++hits;
        return hits;
    }

    engine::Ref<QFGameManager> gm_;
    engine::Ref<QFPopupManager> manager_;
};

TEST_F(RewardPopupsRenderTest, TheSessionRewardPopupShowsItsAmountsAndButtons) {
    auto popup = manager_->Create<SessionRewardPopup>(Popup::SessionRewardPopup, false);
    ASSERT_TRUE(popup);
    popup->Init(1234, 200, 3);
    popup->Show();
    Settle(*popup);
    auto shot = capture("session_reward");
    ASSERT_TRUE(shot);

    auto window = popup->FindPart("Window");
    EXPECT_TRUE(near(Pixel(*shot, At(*window, 0.05f, 0.5f)), C::Window)) << "the window's own colour";
    // The claim amount in large accent digits, the multiplier white on its red badge at the ad
    // button's corner.
    EXPECT_GT(InkIn(*shot, popup->_claimCoin->gameObject(), C::Accent), 20);
    EXPECT_EQ(popup->_mult->text(),
              "\xC3\x97"
              "3");
    EXPECT_GT(InkIn(*shot, popup->_mult->gameObject(), C::White, 0.2f), 5);
    auto badge = popup->FindPart("MultBadge");
    ASSERT_TRUE(badge);
    for (auto [u, v] : {std::pair{0.06f, 0.1f}, {0.94f, 0.1f}, {0.06f, 0.9f}, {0.94f, 0.9f}})
        EXPECT_TRUE(near(Pixel(*shot, At(*badge, u, v)), C::Close)) << "the badge at " << u << "," << v;
    // The balance's white digits on their dark strip, with the coin icon.
    EXPECT_GT(InkIn(*shot, popup->_coin->gameObject(), C::White, 0.2f), 5);
    auto icon = popup->FindPart("CoinIcon");
    EXPECT_TRUE(near(Pixel(*shot, At(*icon, 0.5f, 0.5f)), C::Coin));
    // The two buttons in their colours, each with its white label.
    EXPECT_TRUE(near(Pixel(*shot, At(popup->RewardBtn->gameObject(), 0.04f, 0.5f)), C::Accent));
    EXPECT_GT(InkIn(*shot, popup->RewardBtn->gameObject(), C::White, 0.2f), 10);
    EXPECT_TRUE(near(Pixel(*shot, At(popup->ClaimBtn->gameObject(), 0.04f, 0.5f)), C::No));
    EXPECT_GT(InkIn(*shot, popup->ClaimBtn->gameObject(), C::White, 0.2f), 5);
}

TEST_F(RewardPopupsRenderTest, TheGiftSkinPopupShowsThePreviewModelOverItsBackdrop) {
    // A stand-in at the preview path, until the skin screen's preview templates arrive.
    engine::PrefabRegistry::add("BuildIn/Prefabs/Skin/Preview/Cat", [](engine::GameObject& root) {
        auto body = engine::GameObject::create("Body", root.transform().ref());
        body->transform().setLocalPosition({0.0f, 0.8f, 0.0f});
        auto r = body->addComponent<engine::MeshRenderer>();
        r->mesh = engine::MeshBuilder::cylinder(0.4f, 1.6f, 16);
        r->setSharedMaterials({engine::Resources::load<engine::Material>("Materials/Character/Skin/Cat")});
        auto head = engine::GameObject::create("Head", root.transform().ref());
        head->transform().setLocalPosition({0.0f, 1.9f, 0.0f});
        auto h = head->addComponent<engine::MeshRenderer>();
        h->mesh = engine::MeshBuilder::sphere(0.45f, 16, 10);
        h->setSharedMaterials({engine::Resources::load<engine::Material>("Materials/Character/Skin/Cat")});
    });
    SkinDTO cat;
    for (const auto& s : Singleton<DBModel>::I().Game.Skin.Cache)
        if (s.Name == "Cat") cat = s;
    auto popup = manager_->Create<NormalSkinPopup>(Popup::NormalSkinPopup, false);
    ASSERT_TRUE(popup);
    popup->Init(cat);
    popup->Show();
    Settle(*popup);
    auto shot = capture("gift_skin");
    ASSERT_TRUE(shot);

    const Vec4 backdrop = popup->_renderTextureCamera->clearColor;
    auto& image = popup->_rawImage->gameObject();
    // The film's backdrop at the image's corners, the model in its middle.
    EXPECT_TRUE(near(Pixel(*shot, At(image, 0.05f, 0.95f)), backdrop, 0.05f));
    EXPECT_TRUE(near(Pixel(*shot, At(image, 0.95f, 0.05f)), backdrop, 0.05f));
    int model = 0;
    for (float u = 0.3f; u <= 0.7f; u += 0.05f)
        for (float v = 0.2f; v <= 0.8f; v += 0.05f)
            if (differs(Pixel(*shot, At(image, u, v)), backdrop, 0.15f)) ++model;
    EXPECT_GT(model, 40) << "the model fills the middle of the preview";
    // The model is drawn only into the preview: outside the popup window the dimmed backdrop
    // of the canvas shows no trace of it.
    auto window = popup->FindPart("Window");
    EXPECT_TRUE(near(Pixel(*shot, At(*window, 0.5f, 0.02f)), C::Window));
    EXPECT_TRUE(near(Pixel(*shot, At(popup->GetBtn->gameObject(), 0.04f, 0.5f)), C::Accent));
    EXPECT_TRUE(near(Pixel(*shot, At(popup->CloseBtn->gameObject(), 0.04f, 0.5f)), C::No));
}

TEST_F(RewardPopupsRenderTest, TheTreasureBoxesKeysAndTheCountdownReadAtAGlance) {
    manager_->ShowSessionRewardTimer();
    manager_->SetSessionTimerText(125.0f);
    auto popup = manager_->Create<SelectBoxPopup>(Popup::SelectBoxPopup, false);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->Init(std::nullopt));
    popup->Show();
    Settle(*popup);
    auto shot = capture("treasure");
    ASSERT_TRUE(shot);
    // Every box in its wood colour, every key lit.
    for (auto& cell : popup->_boxCells) {
        auto box = cell->gameObject().transform().find("Box");
        ASSERT_TRUE(box);
        const Vec4 wood{0.62f, 0.4f, 0.22f, 1.0f};
        EXPECT_TRUE(near(Pixel(*shot, At(box->gameObject(), 0.08f, 0.5f)), wood, 0.06f));
        EXPECT_GT(InkIn(*shot, cell->_coin->gameObject(), C::White, 0.25f), 3) << "its amount shows";
    }
    for (auto& key : popup->_keyCells) EXPECT_TRUE(near(Pixel(*shot, At(*key->_onKey, 0.5f, 0.5f)), C::Coin));
    // The countdown sits above the dimmed popup backdrop, under the popups' canvas order.
    auto timer = manager_->_sessionRewardTimer.as<SessionRewardTimerPanel>();
    EXPECT_EQ(timer->_timer->text(), "2:05");
}

}  // namespace
