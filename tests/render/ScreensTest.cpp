// The loading screen, a privacy popup over it and the settings popup, as drawn in the window: the
// real start-up against devcdn on 127.0.0.1, checked by pixels inside the named elements.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "WindowedTest.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/content/screens/loading/LoadingTemplates.h"
#include "game/content/ui/UiKit.h"
#include "game/data/model/DBModel.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/common/GameScenes.h"
#include "game/screens/loading/LoadingPresenter.h"
#include "game/screens/loading/LoadingScene.h"
#include "game/screens/privacy/PrivacyPolicyConsentPopup.h"
#include "game/screens/settings/ConfigPopup.h"
#include "game/screens/settings/SettingsScreens.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/progress/PlayerService.h"
#include "platform/http/Http.h"
#include "platform/sdk/Sdk.h"
#include "support/DatabaseModel.h"
#include "support/LoopbackCdn.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec4;
using rendertest::near;
using C = game::content::UiKit::Colors;
using game::content::LoadingTemplates;

// The share of sample points inside the object's rect, between the fractions u0..u1 across and
// v0..v1 up, whose pixel is near `color`.
double ShareNear(const engine::Texture& shot, const engine::GameObject& go, Vec4 color, float u0, float u1,
                 float v0 = 0.3f, float v1 = 0.7f, float tolerance = 0.06f) {
    // Samples a grid of up to 21 by 5 points. A share instead of a single pixel lets a check pass
    // when a few points land on an edge or a glyph.
    auto rt = go.getComponent<engine::RectTransform>();
    const auto r = rt->rect();
    int hits = 0, all = 0;
    // The step is a twentieth of the range, so u0 must be below u1, and v0 below v1 in the inner
    // loop; with equal bounds the step would be zero and the loop would not advance.
    for (float u = u0; u <= u1; u += (u1 - u0) / 20)
        for (float v = v0; v <= v1; v += (v1 - v0) / 4) {
            // The rect is in the element's own space, so the fraction is added to its lower left
            // corner there and only then turned into a screen position. This keeps the samples on
            // the element whatever its scale or anchors.
            const Vec2 p = *rt->localToScreen({r.x + r.width * u, r.y + r.height * v});
            ++all;
            if (near(shot.pixel(static_cast<int>(p.x), static_cast<int>(p.y)), color, tolerance)) ++hits;
        }
    // A reversed range gives no samples, and the answer is then 0 instead of a division by zero.
    return all ? static_cast<double>(hits) / all : 0.0;
}

// Dark glyph pixels (ink) among the samples of a label's rect.
int InkIn(const engine::Texture& shot, const engine::GameObject& go, float v0 = 0.2f, float v1 = 0.8f) {
    auto rt = go.getComponent<engine::RectTransform>();
    const auto r = rt->rect();
    int ink = 0;
    // Compared with the sum of red, green and blue, which runs from 0 for black to 3 for white. A
    // grey of 0.4 sits right at the limit, so light backgrounds are not counted and dark text of
    // any hue is.
    const float darkerThan = 1.2f;
    for (float u = 0.0f; u < 1.0f; u += 0.01f)
        for (float v = v0; v < v1; v += (v1 - v0) / 6) {
            const Vec2 p = *rt->localToScreen({r.x + r.width * u, r.y + r.height * v});
            const Vec4 c = shot.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
            if (c.r + c.g + c.b < darkerThan) ++ink;
        }
    return ink;
}

// The label's laid-out text fits inside its rect: nothing cut off.
bool Whole(const engine::Text& text) {
    const auto r = text.getComponent<engine::RectTransform>()->rect();
    const Vec2 p = text.preferredSize();
    // One extra unit on each axis absorbs rounding in the text layout.
    return p.x <= r.width + 1 && p.y <= r.height + 1;
}

// Runs the game's own screens against a local content server. The server and its folder are made
// once and shared by the suite's tests, while the window, saved data and game state are set up
// afresh for each test.
class ScreensTest : public rendertest::WindowedTest {
protected:
    static void SetUpTestSuite() {
        root_ = rendertest::makeTempFolder("voltkin-render-cdn");
        cdn_.emplace();
        ASSERT_TRUE(cdn_->start(root_));
    }
    static void TearDownTestSuite() {
        // The transport is cleared before the server goes, and the folder is deleted last because
        // the server was started on it. The error code overload keeps a failed deletion from
        // throwing.
        platform::http::setTransport(nullptr);
        cdn_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void configure(engine::AppConfig& c) override { c.assetsDir = testsupport::LoopbackCdn::assets(); }

    void SetUp() override {
        // The base set-up comes first because the code below uses the temporary folder it
        // provides.
        WindowedTest::SetUp();
        if (HasFatalFailure()) return;
        cdn_->configureRun();
        // Saved values go to a folder of this test's own, so a consent or setting stored by one
        // test cannot change what the next one shows. The database model is a singleton and is
        // reset for the same reason.
        KeyValueStoreUtility::SetPersistentDataPath((tmp_ / "data").string());
        testsupport::resetDatabaseModel();
        game::InstallRuntime();
        game::content::RegisterAll();
        SettingsScreens::Register();
        LoadingScene::Register();
        GameScenes::Register("InGame", [](engine::Scene&) {});
    }
    void TearDown() override {
        // The app is taken down first, and only then are the process-wide settings cleared, so
        // that nothing still running sees them vanish. They outlive the fixture and would
        // otherwise reach the next test.
        WindowedTest::TearDown();
        DeploymentConfig::ResetCurrent();
        SdkConfig::Reset();
        Singleton<DBModel>::I().SetMasterUrls({});
    }

    // Draws frames until the condition holds or the cap is used up. The condition is tested before
    // each frame, so one that already holds costs none, and once more after the last frame so that
    // its effect counts.
    bool Step(const std::function<bool()>& done, int cap = 1200) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            app().step();
            // Pauses briefly for network activity between frames. Without it the loop could use up
            // its cap before the local server has answered.
            platform::http::waitForActivity(1);
        }
        return done();
    }

    static inline fs::path root_;
    // Optional, so the server is created and destroyed by the suite's own set-up and tear-down and
    // not along with the program's statics.
    static inline std::optional<testsupport::LoopbackCdn> cdn_;
};

TEST_F(ScreensTest, TheLoadingScreenShowsItsBarFillingAndThePolicyPopupOverIt) {
    engine::Scenes::load("Loading");
    // Looks the canvas up anew at each call, since it may not exist until some frames after the
    // load. The tests in the condition below run in order, so nothing is read through an empty
    // reference.
    auto presenter = [] { return engine::ui::find<LoadingPresenter>("LoadingCanvas"); };
    ASSERT_TRUE(Step([&] {
        return presenter() && presenter()->_progress && presenter()->_progress->fillAmount() > 0.05f;
    }));
    auto bar = presenter()->_progress;
    const float early = bar->fillAmount();
    // The bar may already have run further by the time it is looked at, and then this part is
    // skipped. The fill is sampled only up to 0.8 of the value read, for example 0.16 for a bar at
    // 0.2. The track is sampled from 0.5 on, which leaves room for the bar to grow while the
    // picture is taken.
    if (early < 0.3f) {
        auto shot = capture("loading-early");
        ASSERT_TRUE(shot);
        // Below 0.4 the bar keeps its start colour; past its fill the track shows.
        EXPECT_GT(ShareNear(*shot, bar->gameObject(), LoadingTemplates::BarStart, 0.0f, early * 0.8f), 0.9);
        EXPECT_GT(ShareNear(*shot, bar->gameObject(), LoadingTemplates::BarTrack, 0.5f, 0.95f), 0.9);
    }

    // The start-up stops at the policy popup; the bar runs on to 0.9 and turns green.
    engine::Ref<PrivacyPolicyConsentPopup> popup;
    ASSERT_TRUE(Step([&] {
        auto go = engine::ui::findObject(
            "QFPopupManager(Clone)/PrivacySetting/Root/PrivacyPolicyConsentPopupAnd(Clone)");
        // When the object is not found the earlier reference is kept, so popup is replaced only by
        // a real find.
        popup = go ? go->getComponent<PrivacyPolicyConsentPopup>() : popup;
        // Waits for all three: the popup exists, the bar has reached 0.9, and the opening
        // animation has played to its end. A picture taken during the animation could show the
        // window at a passing size or opacity.
        return popup && bar->fillAmount() >= 0.9f && popup->Animator->currentState(0).normalizedTime >= 1.0;
    }));
    auto shot = capture("loading-policy");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 450);
    EXPECT_EQ(shot->height(), 800);
    // The bar below the popup window, seen through the dim backdrop: green up to 0.9, track after.
    const Vec4 dim = C::Dim;
    // The colour c as seen through the backdrop. Only the share 1 - a of it remains, and no term
    // is added for the backdrop's own colour, which fits a black one. With an alpha of 0.6, for
    // example, a green of 0.5 would show as 0.2.
    const auto dimmed = [&](Vec4 c) {
        return Vec4{c.r * (1 - dim.a), c.g * (1 - dim.a), c.b * (1 - dim.a), 1.0f};
    };
    // The range ends at 0.85, short of the fill's edge at 0.9, and the track check below starts at
    // 0.92, just past it, so neither reads the edge itself.
    EXPECT_GT(ShareNear(*shot, bar->gameObject(), dimmed(LoadingPresenter::ReadyColor), 0.02f, 0.85f), 0.9);
    EXPECT_GT(ShareNear(*shot, bar->gameObject(), dimmed(LoadingTemplates::BarTrack), 0.92f, 0.99f), 0.5);
    // The popup: its window, its title and text in ink, its accept button labelled.
    auto window = popup->FindPart("Window");
    ASSERT_TRUE(window);
    // A narrow strip along the window's left side, where no text gets in the way of its plain
    // colour.
    EXPECT_GT(ShareNear(*shot, *window, C::Window, 0.005f, 0.05f, 0.1f, 0.9f), 0.9);
    EXPECT_GT(InkIn(*shot, popup->_title->gameObject()), 20);
    // Fractions count up from the bottom of the rect, so 0.8 to 0.99 is its top part, where the
    // text begins.
    EXPECT_GT(InkIn(*shot, popup->_desc->gameObject(), 0.8f, 0.99f), 20) << "the text's first lines";
    ASSERT_TRUE(popup->_closeBtn);
    EXPECT_GT(ShareNear(*shot, popup->_closeBtn->gameObject(), C::Yes, 0.03f, 0.15f), 0.8);
    // Letters cover little of their rect, so a small share is enough: with all 105 points sampled
    // it takes three hits. The wider tolerance lets softened glyph edges count as white.
    EXPECT_GT(ShareNear(*shot, popup->_acceptBtnText->gameObject(), C::White, 0.0f, 1.0f, 0.2f, 0.8f, 0.15f),
              0.02)
        << "the label \"Accept\" in white";
    EXPECT_TRUE(Whole(*popup->_acceptBtnText)) << "every label whole";
    EXPECT_TRUE(Whole(*popup->_title));
    EXPECT_TRUE(Whole(*popup->_desc));
}

TEST_F(ScreensTest, TheSettingsPopupShowsEachSwitchOnOrOffAtAGlance) {
    auto gm = engine::GameObject::create("GameManager")->addComponent<QFGameManager>();
    // Stands in for the start-up, which this test does not run: the player service and one cached
    // player row are supplied by hand.
    gm->PlayerService = std::make_shared<PlayerService>();
    auto& cache = Singleton<DBModel>::I().Player.PlayerInfo.Cache;
    cache.emplace_back();
    // front() is the row just added only because the cache was empty before, which the reset in
    // SetUp provides.
    cache.front().Id = 1;
    // One switch is on and the other off, so a single picture shows both states.
    cache.front().EnableSound = true;
    cache.front().EnableVibe = false;
    auto manager = engine::instantiateAs<QFPopupManager>(
        engine::Resources::load<engine::Prefab>(game::content::ManagerTemplates::PopupManagerPath));
    ASSERT_TRUE(manager);
    auto popup = manager->Create<ConfigPopup>(Popup::ConfigPopup, false);
    ASSERT_TRUE(popup);
    popup->Show();
    // The picture waits for the opening animation to finish, so the colours and places sampled are
    // the final ones.
    ASSERT_TRUE(runUntil([&] { return popup->Animator->currentState(0).normalizedTime >= 1.0; }));
    auto shot = capture("settings");
    ASSERT_TRUE(shot);
    EXPECT_GT(
        ShareNear(*shot, popup->_soundBtnImg->gameObject(), ConfigPopup::OnColor, 0.1f, 0.9f, 0.1f, 0.9f),
        0.9)
        << "sound on: black";
    EXPECT_GT(ShareNear(*shot, popup->_vibeBtnImg->gameObject(), popup->_grayColor, 0.1f, 0.9f, 0.1f, 0.9f),
              0.9)
        << "vibration off: grey";
    for (const char* label : {"SoundBtn/Label", "VibeBtn/Label", "PrivacyPolicyBtn/Label", "Title"}) {
        auto t = popup->transform().find(std::string("Window/") + label);
        ASSERT_TRUE(t) << label;
        auto text = t->gameObject().getComponent<engine::Text>();
        ASSERT_TRUE(text) << label;
        // Checked for each label by name, so that a longer text or a smaller box is reported with
        // the label it breaks.
        EXPECT_TRUE(Whole(*text)) << label << " whole";
    }
    EXPECT_GT(InkIn(*shot, popup->transform().find("Window/SoundBtn/Label")->gameObject()), 10);
    // The state is also given in words, so the switches do not depend on colour alone.
    EXPECT_EQ(popup->_soundStateText->text(), "ON");
    EXPECT_EQ(popup->_vibeStateText->text(), "OFF");
    // A tap on the sound switch turns it grey at once.
    engine::ui::click(popup->_soundBtn);
    // A single frame is run between the tap and the capture, so the new colour must not wait for a
    // slow transition.
    app().step();
    auto after = capture("settings-sound-off");
    ASSERT_TRUE(after);
    EXPECT_GT(ShareNear(*after, popup->_soundBtnImg->gameObject(), popup->_grayColor, 0.1f, 0.9f, 0.1f, 0.9f),
              0.9);
}

}  // namespace
