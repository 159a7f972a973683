// The gift skin popup and the item popup: the preview model in place and running, filmed into a
// render texture only preview cameras draw, and the texture released however the popup goes.
#include <gtest/gtest.h>

#include <memory>

#include "ScreensFixture.h"
#include "engine/core/Layers.h"
#include "game/screens/reward/NormalSkinPopup.h"
#include "game/screens/treasure/ItemPopup.h"

namespace {

// Opens the two reward popups, gives them a skin and checks the chain from model to screen: the
// model on the preview layer, the camera that films it, the render texture and the image that
// shows it. Init comes before Show in every test, as it names the skin to build. Animations run as
// tasks on the popup's lifetime, and textures are watched through weak pointers, so that the tests
// do not keep alive what they expect to be released.
class GiftSkinPopupTest : public ScreensFixture {
protected:
    engine::Ref<NormalSkinPopup> OpenGift(const char* skin) {
        auto popup = Open<NormalSkinPopup>(Popup::NormalSkinPopup);
        // An empty handle goes back to the caller, whose ASSERT_TRUE then ends the test before
        // anything is dereferenced.
        if (!popup) return popup;
        popup->Init(SkinNamed(skin));
        popup->Show();
        return popup;
    }
};

TEST_F(GiftSkinPopupTest, ThePreviewModelRunsInFrontOfThePopupsOwnCamera) {
    // Registered before the popup opens, since Init looks the preview up by the skin's name.
    RegisterPreviewStandIn("Cat");
    auto popup = OpenGift("Cat");
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->_skinTransform);
    EXPECT_EQ(popup->_skinTransform->gameObject().name(), "Cat(Clone)") << "the preview template";
    EXPECT_EQ(popup->_skinTransform->parentPtr(), &popup->gameObject().transform());
    const engine::Vec3 at = popup->_skinTransform->localPosition();
    EXPECT_NEAR(at.x, 0.1f, 1e-5f);
    EXPECT_NEAR(at.y, -1.2f, 1e-5f);
    const engine::Vec3 euler = popup->_skinTransform->localEulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 210.0f, 1e-3f);
    ASSERT_TRUE(popup->_animator);
    // With root motion on, the running clip could carry the model away from its place in front of
    // the camera.
    EXPECT_FALSE(popup->_animator->applyRootMotion);
    // The animator needs a frame to enter its state before the state's name can be read.
    Frames(1);
    EXPECT_EQ(popup->_animator->currentState(0).name, "Run");
    // Only preview cameras see the model: never the race camera.
    for (auto& body : popup->_skinTransform->gameObject().children())
        EXPECT_EQ(body->layer(), engine::Layers::Preview);

    // Camera and image must hold this same texture: a different one in either place would leave
    // the popup showing nothing of the model.
    auto texture = popup->RenderTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1024);
    EXPECT_EQ(texture->height(), 1024);
    EXPECT_EQ(texture->depthBits(), 24);
    EXPECT_EQ(popup->_renderTextureCamera->targetTexture, texture);
    EXPECT_EQ(popup->_rawImage->texture, texture);
    EXPECT_TRUE(popup->_renderTextureCamera->drawsLayer(engine::Layers::Preview));
    EXPECT_FALSE(popup->_renderTextureCamera->drawsLayer(engine::Layers::Default));
}

TEST_F(GiftSkinPopupTest, AMissingPreviewShowsTheSkinsRaceModelInstead) {
    // Every shipped skin has its preview: this one has only a race model.
    SkinDTO skin = SkinNamed("Cat");
    // Changes a copy, so the skin data shared with other tests keeps its name. The new name has no
    // preview registered for it.
    skin.Name = "PreviewlessCat";
    // Only the race model's path is registered. Its one child, Face, is what shows below that this
    // model was really built.
    engine::PrefabRegistry::add("BuildIn/Prefabs/Skin/PreviewlessCat", [](engine::GameObject& root) {
        engine::GameObject::create("Face", root.transform().ref());
    });
    auto popup = Open<NormalSkinPopup>(Popup::NormalSkinPopup);
    ASSERT_TRUE(popup);
    popup->Init(skin);
    popup->Show();
    ASSERT_TRUE(popup->_skinTransform);
    EXPECT_FALSE(popup->_skinTransform->gameObject().children().empty()) << "the race head of the skin";
    EXPECT_FALSE(popup->_animator) << "a model without an animator stands still";

    bool done = false;
    engine::task::start(popup->ShowAnimation([&] { done = true; }), popup->lifetime());
    // 1.4 s and then 0.15 s more bracket the 1.5-s delay: not yet done at 1.4, done at 1.55.
    Seconds(1.4);
    EXPECT_FALSE(done);
    Seconds(0.15);
    EXPECT_TRUE(done) << "1.5 s without a kick to play";
}

TEST_F(GiftSkinPopupTest, ShowAnimationKicksThenCallsBackAfterOneAndAHalfSeconds) {
    RegisterPreviewStandIn("Cat");
    auto popup = OpenGift("Cat");
    ASSERT_TRUE(popup);
    bool done = false;
    engine::task::start(popup->ShowAnimation([&] { done = true; }), popup->lifetime());
    Frames(1);
    EXPECT_EQ(popup->_animator->currentState(0).name, "Kick");
    // With the frame already spent this stands at about 1.42 s, and the next step takes it to
    // 1.57, on either side of 1.5.
    Seconds(1.4);
    EXPECT_FALSE(done);
    Seconds(0.15);
    EXPECT_TRUE(done);
}

// However the popup goes, its texture is released: the camera and the image let go of it too.
TEST_F(GiftSkinPopupTest, TheRenderTextureGoesWhetherThePopupHidesOrIsDestroyed) {
    RegisterPreviewStandIn("Cat");
    for (bool hide : {true, false}) {
        auto popup = OpenGift("Cat");
        ASSERT_TRUE(popup);
        // A weak pointer, because a shared one held here would keep the texture alive and
        // expired() could never become true.
        std::weak_ptr<engine::RenderTexture> texture = popup->RenderTexture();
        auto camera = popup->_renderTextureCamera;
        ASSERT_FALSE(texture.expired());
        bool releasedAtHide = false;
        if (hide) {
            popup->Hide();
            popup->OnHide()
                .subscribe([&](engine::Unit) { releasedAtHide = !camera->targetTexture; })
                .release();
            Seconds(0.5);
            EXPECT_TRUE(releasedAtHide) << "released by the time the hide is announced";
        } else {
            // Destroyed without Hide, so OnHide cannot be what releases the texture: the
            // destruction itself has to.
            engine::destroy(popup->gameObject().ref());
            Frames(1);
        }
        EXPECT_FALSE(popup) << (hide ? "hidden" : "destroyed");
        EXPECT_TRUE(texture.expired()) << (hide ? "hidden" : "destroyed without its hide");
        // The popup must also have left the manager's count, whichever way it went, before the
        // next round opens another.
        EXPECT_EQ(popups_->PopupCount(), 0);
    }
}

TEST_F(GiftSkinPopupTest, TheItemPopupFilmsTheItemsRaceModelAndReleasesItsTexture) {
    auto popup = Open<ItemPopup>(Popup::ItemPopup);
    ASSERT_TRUE(popup);
    popup->Init(SkinNamed("Frog"));
    popup->Show();
    ASSERT_TRUE(popup->SkinModel());
    EXPECT_EQ(popup->SkinModel()->name(), "Frog(Clone)");
    // Here the model's own object is checked for the preview layer, where the skin popup's test
    // checks the model's children.
    EXPECT_EQ(popup->SkinModel()->layer(), engine::Layers::Preview);
    std::weak_ptr<engine::RenderTexture> texture = popup->RenderTexture();
    // lock() gives a shared pointer for this comparison only, so nothing in the test holds the
    // texture when the popup is destroyed.
    EXPECT_EQ(popup->_rawImage->texture, texture.lock());

    bool done = false;
    engine::task::start(popup->ShowAnimation([&] { done = true; }), popup->lifetime());
    Seconds(1.4);
    EXPECT_FALSE(done);
    Seconds(0.15);
    EXPECT_TRUE(done);

    // No hide comes first, so this covers the release on destruction for the item popup too.
    engine::destroy(popup->gameObject().ref());
    Frames(1);
    EXPECT_TRUE(texture.expired());
}

}  // namespace
