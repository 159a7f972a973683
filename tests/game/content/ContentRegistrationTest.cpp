/*
 * Checks that the content registration step fills the engine's resource registry with usable popup
 * templates, manager templates and synthesised sounds. The fixture starts the framework harness,
 * empties the registry and registers all content, so what a test loads comes from that step. Popup
 * tests instantiate each template and look up its parts by name, while the sound test examines the
 * samples themselves. The last test clears the registry once more to show that registration can be
 * repeated and does not replace what was there before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/base/resource/QFResource.h"
#include "game/content/RegisterAll.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/content/popup/CatalogTemplates.h"
#include "game/content/popup/PrivacyTemplates.h"
#include "game/content/sound/SoundLibrary.h"
#include "game/framework/PopupHarness.h"
#include "game/framework/popup/BasePopup.h"
#include "game/framework/popup/CommonPopup.h"
#include "game/framework/popup/PopupCatalog.h"

namespace {

using game::content::CatalogTemplates;
using game::content::ManagerTemplates;
using game::content::PrivacyTemplates;
using game::content::SoundLibrary;

class ContentRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.Start();
        // Registration keeps entries that already exist, so one left from earlier would hide the
        // real template. Clearing has to come first.
        engine::Resources::clearRegistrations();
        game::content::RegisterAll();
    }
    void TearDown() override { h_.Stop(); }

    // Instantiates a popup template and checks its frame: a popup class on the root and an
    // unscaled animator with "Show" and "Hide" on layer 0.
    engine::Ref<BasePopup> OpenTemplate(const std::string& path) {
        auto go = engine::instantiate(engine::Resources::load<engine::Prefab>(path));
        // A missing template gives an empty handle without a failure here; the callers assert on
        // the result and stop there.
        if (!go) return {};
        auto popup = go->getComponent<BasePopup>();
        auto animator = go->getComponent<engine::Animator>();
        // Non-fatal checks are needed because gtest's fatal assertions work only in functions that
        // return void.
        EXPECT_TRUE(popup);
        EXPECT_TRUE(animator);
        if (animator) {
            EXPECT_EQ(animator->updateMode(), engine::AnimatorUpdateMode::Unscaled);
            // If the controller had no layers, at() would throw and gtest would report the
            // exception as a failure of this test.
            const auto& layer = animator->controller()->layers().at(0);
            EXPECT_TRUE(layer.find("Show")) << path;
            EXPECT_TRUE(layer.find("Hide")) << path;
        }
        return popup;
    }

    FrameworkHarness h_;
};

TEST_F(ContentRegistrationTest, EveryCatalogueTemplateHasItsFrameAndTheParts) {
    // Names the child objects a template must contain. Screen code finds them by these strings, so
    // renaming a part in a template breaks the lookup.
    struct Case {
        Popup type;
        std::vector<const char*> parts;
    };
    const std::vector<Case> cases = {
        {Popup::Common, {"Title", "Description", "YesBtn", "YesTxt", "NoBtn", "NoTxt", "CloseBtn"}},
        {Popup::NormalSkinPopup, {"RenderTextureCamera", "RawImage", "GetBtn", "CloseBtn"}},
        {Popup::SpecialSkinPopup, {"RenderTextureCamera", "RawImage", "CoinText", "GetCoinBtn", "CloseBtn"}},
        {Popup::SelectBoxPopup,
         {"RawImage", "CoinImage", "BoxCell0", "BoxCell8", "Box", "CoinItem", "Coin", "SkinItem", "SkinImage",
          "KeyCell0", "KeyCell2", "OnKey", "BtnGroup", "RetryKey", "RetryKeyBtn", "CloseBtn"}},
        {Popup::ItemPopup, {"RenderTextureCamera", "RawImage", "GetBtn", "CloseBtn"}},
        {Popup::ConfirmationOfTermsPopup,
         {"Description", "TermsOfUseBtn", "PrivacyPolicyUseBtn", "AgreeAllToggle", "YesBtn"}},
        {Popup::ConfigPopup,
         {"SoundBtn", "SoundBtnImg", "VibeBtn", "VibeBtnImg", "PrivacyPolicyBtn", "CloseBtn"}},
        {Popup::GDPRConfigPopup,
         {"ShareMyDataToggle", "ScrollViewContent", "DisableImageObject", "DeleteAllMyDataBtn",
          "DeleteAllMyDataBtnText", "YesBtn"}},
        {Popup::SessionRewardPopup, {"Coin", "ClaimCoin", "Mult", "RewardBtn", "ClaimBtn", "MoneyEffect"}},
        {Popup::SessionRewardExplainPopup, {"BeforText", "AftorText", "HideBtn"}},
    };
    // Ties the table to the catalogue: a popup added there without a row here fails at once
    // instead of going untested.
    ASSERT_EQ(cases.size(), PopupCatalog::All().size());
    for (const auto& c : cases) {
        const std::string path = PopupCatalog::ResourcePathOf(c.type);
        // Puts the path on failures reported from inside OpenTemplate, some of which do not print
        // it themselves.
        SCOPED_TRACE(path);
        auto popup = OpenTemplate(path);
        ASSERT_TRUE(popup);
        for (const char* part : c.parts) EXPECT_TRUE(popup->FindPart(part)) << part;
    }

    // The message popup answers with "OK" until told otherwise.
    auto common = OpenTemplate(PopupCatalog::ResourcePathOf(Popup::Common)).as<CommonPopup>();
    ASSERT_TRUE(common);
    EXPECT_TRUE(common->_yesBtn->gameObject().activeSelf());
    EXPECT_FALSE(common->_noBtn->gameObject().activeSelf());
    EXPECT_FALSE(common->_closeBtn->gameObject().activeSelf());
    // Passing a text for the second answer is what brings up the No button, which was hidden a
    // moment ago.
    common->Init("Title", "Text", "Yes", "No");
    EXPECT_TRUE(common->_noBtn->gameObject().activeSelf());
    EXPECT_EQ(common->_noTxt->text(), "No");

    // The partner link row is a plain cell and not a popup, so it skips OpenTemplate and its parts
    // are found by path from its own transform.
    auto row =
        engine::instantiate(engine::Resources::load<engine::Prefab>(CatalogTemplates::PartnerLinkCellPath));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->transform().find("LinkBtn/BtnText"));
    EXPECT_TRUE(row->transform().find("Url"));
}

TEST_F(ContentRegistrationTest, PrivacyTemplatesHaveTheirControls) {
    struct Case {
        const char* name;
        std::vector<const char*> parts;
    };
    const std::vector<Case> cases = {
        {"PrivacyPolicyConsentPopupAnd", {"Title", "Desc", "CloseBtn", "AcceptBtnText"}},
        {"AgeVerificationPopup", {"Title", "Desc", "InputField", "Warning", "CloseBtn", "CloseBtnText"}},
        {"DoNotSellPopup", {"Title", "Desc", "Toggle", "ToggleText", "CloseBtn", "CloseBtnText"}},
        {"PrivacySettingPopup",
         {"PrivacyPolicyBtn", "TermsOfUseBtn", "AccountDeleteBtn", "DoNotSellBtn", "AgeVerificationBtn",
          "ContactUsBtn", "UserId", "CloseBtn"}},
        {"AccountDeletePopup",
         {"Title", "Desc", "UserId", "DataDeletionRequestBtn", "CloseBtn", "CloseBtnText"}},
    };
    // Same guard as for the catalogue: each privacy template name needs a row in the table.
    ASSERT_EQ(cases.size(), PrivacyTemplates::Names.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto popup = OpenTemplate(PopupCatalog::PrivacyResourcePathOf(c.name));
        ASSERT_TRUE(popup);
        for (const char* part : c.parts) EXPECT_TRUE(popup->FindPart(part)) << part;
        // Finding a child called CloseBtn does not prove that the popup's own field was bound to
        // it, so the field is checked separately.
        EXPECT_TRUE(popup->_closeBtn);
    }
}

TEST_F(ContentRegistrationTest, EverySoundIsSynthesisedAudibleAndInRange) {
    auto check = [](std::string_view folder, std::string_view name) {
        SCOPED_TRACE(std::string(name));
        auto clip = QFResource::LoadAudioClip(std::string(folder) + "/" + std::string(name));
        // A fatal failure inside the lambda returns only from the lambda, so the loops below still
        // go on to the remaining sounds.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.1);
        EXPECT_LT(clip->length(), 10.0);
        float peak = 0;
        bool finite = true;
        for (float s : clip->samples()) {
            // NaN has to be caught here: std::max(peak, NaN) keeps the old peak, so a broken
            // sample would not show in the peak checks.
            finite = finite && std::isfinite(s);
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_TRUE(finite);
        // The lower bound rejects a clip that is silent or nearly so, and the upper one keeps
        // samples within full scale, where they do not clip.
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
    };
    for (auto name : SoundLibrary::Effects) check("SE", name);
    for (auto name : SoundLibrary::Music) check("BGM", name);
    // These clips are looked up by full path, straight in the registry, so the BuildIn prefix that
    // the wrapper adds is checked too.
    for (auto name : {"plugset", "item", "hit", "car", "elevator", "ship", "hyu", "drill"})
        EXPECT_TRUE(engine::Resources::has<engine::AudioClip>(std::string("BuildIn/SE/") + name)) << name;
    EXPECT_TRUE(engine::Resources::has<engine::AudioClip>("BuildIn/BGM/walk"));

    // The same recipe gives the same samples.
    EXPECT_EQ(SoundLibrary::Make("hit")->samples(), SoundLibrary::Make("hit")->samples());
    EXPECT_FALSE(SoundLibrary::Make("not_a_sound"));
}

TEST_F(ContentRegistrationTest, RegisterAllIsIdempotentAndKeepsEarlierRegistrations) {
    // SetUp has already registered everything, so the registry is emptied again to let the custom
    // builder be the earlier entry.
    engine::Resources::clearRegistrations();
    const std::string common = PopupCatalog::ResourcePathOf(Popup::Common);
    bool customBuilt = false;
    // The builder holds a reference to a local variable, so it may run only while this test body
    // is active.
    engine::PrefabRegistry::add(common, [&customBuilt](engine::GameObject& root) {
        customBuilt = true;
        root.addComponent<CommonPopup>();
    });
    game::content::RegisterAll();
    game::content::RegisterAll();
    engine::instantiate(engine::Resources::load<engine::Prefab>(common));
    // A prefab's builder runs on instantiation, so the flag proves that the custom entry survived
    // both registration calls.
    EXPECT_TRUE(customBuilt);
    for (Popup p : PopupCatalog::All())
        EXPECT_TRUE(engine::PrefabRegistry::has(PopupCatalog::ResourcePathOf(p)));
    for (auto name : PrivacyTemplates::Names)
        EXPECT_TRUE(engine::PrefabRegistry::has(PopupCatalog::PrivacyResourcePathOf(name))) << name;
    for (const char* path : {ManagerTemplates::AudioManagerPath, ManagerTemplates::VibrateManagerPath,
                             ManagerTemplates::PopupManagerPath, ManagerTemplates::AdTimerPath})
        EXPECT_TRUE(engine::PrefabRegistry::has(path)) << path;
}

}  // namespace
