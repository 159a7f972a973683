// What the skin screen loads for the skins of the shipped table, and how it copes when a skin
// has no row, no thumbnail or no preview; the special skin popup's render texture and purchase.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SkinScreenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/gfx/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/base/LogCapture.h"
#include "game/base/util/QFUtil.h"
#include "game/content/screens/skin/SkinScreenTemplates.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/skin/SkinCell.h"
#include "game/screens/skin/SpecialSkinPopup.h"
#include "game/services/lookup/WordService.h"
#include "support/CaseName.h"

namespace {

using engine::Vec4;

class SkinContentTest : public SkinScreenFixture {};

TEST_F(SkinContentTest, EverySkinOfTheTableHasItsOwnThumbnailAndARunningPreviewInItsColour) {
    std::vector<std::shared_ptr<engine::Sprite>> thumbs;
    for (const auto& skin : Db().Game.Skin.Values()) {
        SCOPED_TRACE(skin.Name);
        const Vec4 colour =
            engine::Resources::load<engine::Material>("Materials/Character/Skin/" + skin.Name)->color;
        auto thumb = engine::Resources::load<engine::Sprite>("BuildIn/Sprites/Skin/" + skin.Name);
        ASSERT_TRUE(thumb && thumb->texture);
        const engine::Texture& t = *thumb->texture;
        // The face in the skin's colour (below the eyes and any visor), a transparent ground at the
        // corners.
        const Vec4 face = t.pixel(t.width() / 2, t.height() * 5 / 16);
        EXPECT_NEAR(glm::length(Vec4(face) - colour), 0.0f, 0.02f);
        EXPECT_EQ(t.pixel(1, 1).a, 0.0f);
        EXPECT_EQ(t.pixel(t.width() - 2, 1).a, 0.0f);
        for (const auto& other : thumbs) EXPECT_NE(other->texture->pixels(), t.pixels());
        thumbs.push_back(thumb);

        auto preview = engine::instantiate(
            engine::Resources::load<engine::Prefab>("BuildIn/Prefabs/Skin/Preview/" + skin.Name));
        ASSERT_TRUE(preview);
        auto animator = preview->getComponentInChildren<engine::Animator>();
        ASSERT_TRUE(animator);
        animator->play("Run");
        app_->step();
        EXPECT_EQ(animator->currentState(0).name, "Run");
        int inColour = 0;
        for (auto& r : preview->getComponentsInChildren<engine::MeshRenderer>(true))
            if (r->sharedMaterial(0) && r->sharedMaterial(0)->color == colour) ++inColour;
        EXPECT_GE(inColour, 6);  // the body and the face
        engine::destroy(preview);
    }
    EXPECT_TRUE(engine::PrefabRegistry::has("Prefabs/SkinBg"));
}

TEST_F(SkinContentTest, AnEquippedSkinThatTheTableLacksOpensTheScreenOnTheDefaultSkinAndEquipsIt) {
    Own({1, 2}, 99);
    LogCapture log;
    Open();
    const std::string lines = log.Take();
    EXPECT_NE(lines.find("equipped skin 99 is not in the skin table"), std::string::npos) << lines;
    EXPECT_EQ(Info().PlayerSkinId, 1);
    EXPECT_EQ(Model().Skin().Id, 1);
    EXPECT_EQ(Scroller().selectedIndex(), 0);
    ASSERT_TRUE(Model()._previewModel);
    EXPECT_EQ(Model()._previewModel->name(), "Default(Clone)");
    EXPECT_TRUE(CellOf(1)->_selectImage->activeSelf());
}

TEST_F(SkinContentTest, ASkinWithoutThumbnailOrPreviewStillListsAndEquipsAndTheScreenGoesOn) {
    for (auto& s : Db().Game.Skin.Cache)
        if (s.Id == 2) s.Name = "Mystery";
    Own({1, 2}, 1);
    LogCapture log;
    Open();
    auto cell = CellOf(2);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->_skinImage->sprite);  // a plain tile
    EXPECT_TRUE(CellOf(1)->_skinImage->sprite);
    auto before = Model()._previewModel;

    Tap(cell->gameObject());
    app_->step();
    const std::string lines = log.Take();
    EXPECT_NE(lines.find("no thumbnail \"Sprites/Skin/Mystery\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("no preview model \"Prefabs/Skin/Preview/Mystery\""), std::string::npos) << lines;
    EXPECT_EQ(Info().PlayerSkinId, 2);
    EXPECT_FALSE(before);
    EXPECT_FALSE(Model()._previewModel);
    EXPECT_TRUE(Model().SkinBg);

    // And back to a skin that has one.
    Tap(CellOf(1)->gameObject());
    ASSERT_TRUE(Model()._previewModel);
    EXPECT_EQ(Model()._previewModel->name(), "Default(Clone)");
}

struct CellCase {
    int skinId;
    bool owned;
    const char* outlineWord;
    bool tappable, question;
};

class SkinCellKindTest : public SkinScreenFixture, public ::testing::WithParamInterface<CellCase> {};

TEST_P(SkinCellKindTest, ACellTakesTheOutlineOfItsKindAndALockedOneItsLook) {
    const CellCase c = GetParam();
    Own(c.owned ? std::vector<int>{1, c.skinId} : std::vector<int>{1}, 1);
    Open();
    // A cell of the kind on the screen's own canvas, where a tap reaches it.
    auto cell = engine::instantiateAs<SkinCell>(
        engine::Resources::load<engine::Prefab>(game::content::screens::SkinScreenTemplates::CellPath),
        View().gameObject().transform().ref());
    ASSERT_TRUE(cell);
    std::vector<int> clicked;
    cell->Init(*Service::Skin()->GetSkinDTO(c.skinId), [&](const SkinDTO& s) { clicked.push_back(s.Id); });
    app_->step();

    EXPECT_EQ(cell->_outLine->color, QFUtil::GetColorFromCode(Service::Word()->GetWord(c.outlineWord)));
    EXPECT_EQ(cell->_skinImage->color, c.owned ? Vec4(1.0f) : Vec4(0, 0, 0, 1));
    EXPECT_EQ(cell->_quetion->activeSelf(), c.question);
    EXPECT_EQ(cell->_skinBtn->interactable, c.tappable);
    Tap(cell->gameObject());
    EXPECT_EQ(clicked, c.owned ? std::vector<int>{c.skinId} : std::vector<int>{});
    // A locked special skin offers itself for coins instead.
    auto popup = engine::World::findFirstActive<SpecialSkinPopup>();
    EXPECT_EQ(static_cast<bool>(popup), c.tappable && !c.owned);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SkinCellKindTest,
    ::testing::Values(CellCase{2, true, "normal_skin_thumb_outline_color_code", true, false},
                      CellCase{2, false, "normal_skin_thumb_outline_color_code", false, false},
                      CellCase{17, true, "special_skin_thumb_outline_color_code", true, false},
                      CellCase{17, false, "special_skin_thumb_outline_color_code", true, false},
                      CellCase{14, true, "item_thumb_outline_color_code", true, false},
                      CellCase{14, false, "item_thumb_outline_color_code", false, true}),
    [](const auto& info) {
        const char* kind = info.param.skinId == 17 ? "special" : info.param.skinId == 14 ? "item" : "normal";
        return testsupport::caseName(std::string(kind) + (info.param.owned ? " owned" : " locked"));
    });

class SpecialSkinPopupTest : public SkinScreenFixture {
protected:
    void SetUp() override {
        SkinScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        Open();
    }
    static SkinDTO Golden() { return *Service::Skin()->GetSkinDTO(17); }
    engine::Ref<SpecialSkinPopup> OpenPopup() {
        auto popup = QFPopupManager::I()->Create<SpecialSkinPopup>(Popup::SpecialSkinPopup, false);
        if (!popup) return popup;
        popup->Init(Golden(), [this](const SkinDTO& s) { bought_.push_back(s.Id); });
        popup->Show();
        app_->runFrames(30);
        return popup;
    }
    std::vector<int> bought_;
};

TEST_F(SpecialSkinPopupTest, ItsRenderTextureIsFilmedIntoWhileOpenAndGoesHoweverThePopupGoes) {
    for (bool withItsScene : {false, true}) {
        SCOPED_TRACE(withItsScene ? "gone with its scene" : "closed");
        auto popup = OpenPopup();
        ASSERT_TRUE(popup);
        std::weak_ptr<engine::RenderTexture> texture = popup->_renderTexture;
        ASSERT_FALSE(texture.expired());
        EXPECT_EQ(texture.lock()->width(), 1024);
        EXPECT_EQ(texture.lock()->height(), 1024);
        EXPECT_EQ(texture.lock()->depthBits(), 24);
        EXPECT_EQ(popup->_renderTextureCamera->targetTexture, texture.lock());
        EXPECT_EQ(popup->_rawImage->texture, texture.lock());
        auto model = popup->FindPart("Golden(Clone)");
        ASSERT_TRUE(model);
        EXPECT_EQ(model->layer(), engine::Layers::Preview);
        EXPECT_FALSE(popup->_getCoinBtn->interactable);  // 2000 coins and the player has none

        auto camera = popup->_renderTextureCamera;
        if (withItsScene) {
            (void)engine::Scenes::load(std::string(GlobalSceneName::InGame));
        } else {
            Tap(popup->_closeBtn->gameObject());
            ASSERT_TRUE(app_->runUntil([&] { return !camera || !camera->targetTexture; }, 60));
            EXPECT_TRUE(texture.expired());
        }
        ASSERT_TRUE(app_->runUntil([&] { return !popup; }, 60));
        EXPECT_TRUE(texture.expired());
    }
}

TEST_F(SpecialSkinPopupTest, ItsBuyButtonPaysOnceAndHandsTheSkinOnHoweverFastTheTaps) {
    Info().Coin = 5000;
    auto popup = OpenPopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->_getCoinBtn->interactable);
    engine::ui::tapAt(CentreOf(popup->_getCoinBtn->gameObject()));
    engine::ui::tapAt(CentreOf(popup->_getCoinBtn->gameObject()));
    app_->step();
    EXPECT_EQ(Info().Coin, 3000);
    EXPECT_EQ(bought_, std::vector<int>{17});
    EXPECT_FALSE(popup->_getCoinBtn->gameObject().activeSelf());
    EXPECT_EQ(QFPopupManager::I()->_wallet->_coin->text(), "3000");
}

}  // namespace
