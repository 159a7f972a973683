// The skin screen as drawn in the window, over the race: the thumbnails of the page on show (owned
// skins in their colours, locked ones as black silhouettes), the page dots with the selected one
// white, and the equipped skin's runner above the list in front of its backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowedTest.h"
#include "engine/gfx/Material.h"
#include "engine/render/Camera.h"
#include "game/content/race/RunnerTemplates.h"
#include "game/screens/SkinScreenStage.h"
#include "game/screens/skin/SkinSceneModel.h"
#include "game/screens/skin/SkinView.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using rendertest::near;

// A colour by its hue and saturation alone, so that lighting does not count.
Vec3 chroma(Vec4 c) {
    const float m = std::max({c.r, c.g, c.b, 1e-4f});
    return Vec3(c) / m;
}

Vec4 SkinColour(const std::string& name) {
    return engine::Resources::load<engine::Material>("Materials/Character/Skin/" + name)->color;
}

class SkinScreenRenderTest : public rendertest::WindowedTest {
protected:
    void SetUp() override {
        WindowedTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(testsupport::loadShippedGame(skinstage::Game(), &gm_));
        skinstage::RegisterInGame(nullptr);
        skinstage::Own({1, 2, 3, 4, 5}, 3);
        skinstage::Info().Coin = 640;
        ASSERT_TRUE(skinstage::Open(app()));
        frames(20);
    }
    void TearDown() override {
        WindowedTest::TearDown();
        testsupport::unloadShippedGame();
    }
    static Vec4 At(const engine::Texture& shot, Vec2 p) { return rendertest::pixelAt(shot, p); }

    engine::Ref<QFGameManager> gm_;
};

TEST_F(SkinScreenRenderTest, ThumbnailsDotsAndTheEquippedRunnerShowWhereTheyStand) {
    auto shot = capture("skin_screen");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 450);
    ASSERT_EQ(shot->height(), 800);
    auto& view = skinstage::View();

    // Thumbnails: the face of each skin on the page, in its colour when owned, black when locked;
    // the cell's dark tile around it.
    const auto cells = skinstage::ShownCells();
    ASSERT_EQ(cells.size(), 6u);
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell->_skin.Name);
        const engine::Rect r = skinstage::ScreenRectOf(cell->_skinImage->gameObject());
        const Vec2 face{r.x + r.width / 2, r.y + r.height * 5 / 16};
        const bool owned = cell->_skin.Id <= 5;
        EXPECT_TRUE(near(At(*shot, face), owned ? SkinColour(cell->_skin.Name) : Vec4(0, 0, 0, 1), 0.06f));
        EXPECT_TRUE(near(At(*shot, {r.x + 4, r.y + 4}), {0.2f, 0.24f, 0.34f, 1.0f}, 0.06f));
    }

    // Dots: three, the page on show white and the others grey.
    const auto& dots = view._scrollView->_pageList;
    ASSERT_EQ(dots.size(), 3u);
    for (size_t i = 0; i < dots.size(); ++i) {
        const Vec4 px = At(*shot, skinstage::CentreOf(dots[i]->gameObject()));
        EXPECT_TRUE(near(px, i == 0 ? Vec4(1, 1, 1, 1) : Vec4(0.5f, 0.5f, 0.5f, 1), 0.04f)) << i;
    }

    // The runner in the equipped skin's colour where its head is, above the list; the backdrop
    // beside it hides the course.
    auto& model = skinstage::Presenter()->_model;
    ASSERT_TRUE(model->_previewModel);
    auto cam = engine::Camera::main();
    const Vec3 body = cam->worldToScreenPoint(model->_previewModel->transform().transformPoint({0, 1.6f, 0}));
    const Vec4 bodyPx = At(*shot, {body.x, body.y});
    EXPECT_LT(glm::length(chroma(bodyPx) - chroma(SkinColour("Bear"))), 0.2f)
        << bodyPx.r << "," << bodyPx.g << "," << bodyPx.b;
    const engine::Rect panel = skinstage::ScreenRectOf(*view._scrollPanel);
    EXPECT_GT(body.y, panel.y + panel.height + 40.0f);
    const Vec4 beside = At(*shot, {body.x - 120.0f, body.y});
    EXPECT_TRUE(near(beside, {0.36f, 0.42f, 0.62f, 1}, 0.05f) || near(beside, {0.62f, 0.7f, 0.9f, 1}, 0.05f))
        << beside.r << "," << beside.g << "," << beside.b;

    // The buttons read at a glance: the purchase in its orange, the unlock in its blue.
    const engine::Rect buy = skinstage::ScreenRectOf(view.PurchaseSkinBtn->gameObject());
    EXPECT_TRUE(near(At(*shot, {buy.x + 6, buy.y + 6}), {0.98f, 0.62f, 0.12f, 1}, 0.05f));
    const engine::Rect unlock = skinstage::ScreenRectOf(view.UnlockSkinBtn->gameObject());
    EXPECT_TRUE(near(At(*shot, {unlock.x + 6, unlock.y + 6}), {0.25f, 0.62f, 0.95f, 1}, 0.05f));
}

// The preview runner whole as it runs: its body between its head and its legs, not at its feet.
TEST_F(SkinScreenRenderTest, ThePreviewRunnersBodyShowsBetweenItsHeadAndItsLegs) {
    frames(30);  // well into the clip the preview plays
    auto shot = capture("skin_preview_body");
    ASSERT_TRUE(shot);
    auto& model = skinstage::Presenter()->_model;
    ASSERT_TRUE(model->_previewModel);
    auto cam = engine::Camera::main();
    const float hip = game::content::race::RunnerTemplates::HipHeight;
    const Vec4 skin = SkinColour("Bear");
    // The middle of the body and a little above and below it, on the model's own axis.
    for (float y : {hip + 0.15f, hip + 0.3f, hip + 0.45f}) {
        const Vec3 p = cam->worldToScreenPoint(model->_previewModel->transform().transformPoint({0, y, 0}));
        const Vec4 px = At(*shot, {p.x, p.y});
        EXPECT_LT(glm::length(chroma(px) - chroma(skin)), 0.2f)
            << "at height " << y << ": " << px.r << "," << px.g << "," << px.b;
    }
}

}  // namespace
