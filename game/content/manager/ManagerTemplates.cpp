/*
 * Builds the object trees of the audio, vibration, ad countdown and popup managers in code and
 * files each builder in the PrefabRegistry under its resource path. A builder receives the root
 * object, adds components and named children, and stores references to the parts in the manager's
 * fields. The popup builder also looks things up while it runs: the classes of some overlays from
 * TemplateClassRegistry slots and the ad countdown's prefab by its path. Both therefore have to be
 * registered before a popup manager is built.
 */
#include "game/content/manager/ManagerTemplates.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "game/content/ui/UiKit.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/framework/popup/TemplateClassRegistry.h"
#include "game/framework/popup/overlay/AdTimer.h"
#include "game/framework/screen/SafeAreaBounds.h"
#include "game/framework/screen/WideScreenResize.h"
#include "game/framework/vibrate/QFVibrateManager.h"

namespace game::content {

namespace {

using engine::GameObject;
using engine::Vec2;
using C = UiKit::Colors;

// Effects and music get a child object and an AudioSource each, so a setting made on one, such as
// looping, does not touch the other.
void buildAudioManager(GameObject& root) {
    auto manager = root.addComponent<QFAudioManager>(true);
    auto se = GameObject::create("SE", root.transform().ref());
    manager->seSource = se->addComponent<engine::AudioSource>();
    auto bgm = GameObject::create("BGM", root.transform().ref());
    manager->bgmSource = bgm->addComponent<engine::AudioSource>();
    manager->bgmSource->setLoop(true);
}

void buildVibrateManager(GameObject& root) {
    root.addComponent<QFVibrateManager>();
}

void buildAdTimer(GameObject& root) {
    UiKit::RectOf(root).stretchToParent();
    auto timer = root.addComponent<AdTimer>();
    auto badge = UiKit::Panel(root.transform(), "Badge", {260, 96}, {0, 0}, {0.1f, 0.1f, 0.14f, 0.85f});
    UiKit::Anchor(badge->gameObject(), {0.5f, 1.0f}, {0, -150});
    // The gauge is 10 high and centred at -36, so it spans -41 to -31 and stays inside the badge,
    // whose lower edge is at -48. The icon and the time sit above it at y 8.
    auto gauge = UiKit::Panel(badge->transform(), "GageImg", {240, 10}, {0, -36}, C::Accent);
    gauge->fillMethod = engine::Image::FillMethod::Horizontal;
    // With a horizontal fill the amount is the share of the width that is drawn; at 0 the gauge is
    // empty until the countdown raises it.
    gauge->setFillAmount(0.0f);
    timer->_gageImg = gauge;
    timer->_videoImg = UiKit::Panel(badge->transform(), "VideoImg", {52, 38}, {-70, 8}, C::Accent);
    timer->_timerText = UiKit::Label(badge->transform(), "TimerText", "0:05", {130, 56}, {40, 8}, 40.0f,
                                     engine::TextAlignment::MiddleCenter, C::White);
}

// A full-screen, invisible raycast target, hidden until needed.
engine::Ref<GameObject> blocker(engine::Transform& parent, const char* name) {
    auto go = UiKit::Fill(parent, name);
    // The Image gives raycasts something to hit; its clear colour only keeps it from being seen.
    auto img = go->addComponent<engine::Image>();
    img->color = C::Clear;
    go->setActive(false);
    return go;
}

// Returns the added component under the engine's base type, so this code needs no knowledge of the
// concrete class. Callers narrow it with as<>() where the manager's field has a more specific
// type.
engine::Ref<engine::Component> slotClass(const char* slot, GameObject& host) {
    return TemplateClassRegistry::AddTo(slot, host);
}

// The order in which the children are made matters: on one canvas later siblings are drawn over
// earlier ones. From back to front that gives the settings gear, the input blocker, the popups,
// the privacy popups, the wallet and keys, the loading cover and the hidden menu button. Moving a
// block changes what covers what. The countdown stands apart, as it sorts by its own canvas.
void buildPopupManager(GameObject& root) {
    auto canvas = root.addComponent<engine::Canvas>();
    canvas->sortOrder = ManagerTemplates::PopupCanvasSortOrder;
    root.addComponent<engine::CanvasScaler>();
    root.addComponent<WideScreenResize>();
    auto m = root.addComponent<QFPopupManager>();
    engine::Transform& t = root.transform();

    // Drawn first: the overlays that popups cover. The countdown sorts under the scenes' own
    // canvases too, so the result panels' dim covers it as it covers the race.
    auto timer = UiKit::Fill(t, "SessionRewardTimerPanel");
    auto timerCanvas = timer->addComponent<engine::Canvas>();
    // Without the override a nested canvas sorts along with its parent, here at 100. With it the
    // countdown takes its own order of 5.
    timerCanvas->overrideSorting = true;
    timerCanvas->sortOrder = ManagerTemplates::SessionRewardTimerSortOrder;
    timer->addComponent<SafeAreaBounds>();
    // The countdown: a gift-coloured badge with the time beside it, on the right below the race's
    // return-home button and the home panel's name field, clear of every label of both.
    auto timerBtn = UiKit::MakeButton(timer->transform(), "TimerBtn", "", {236, 84}, {0, 0},
                                      {0.1f, 0.1f, 0.14f, 0.85f}, "Timer", 40.0f);
    UiKit::Anchor(timerBtn.button->gameObject(), {1.0f, 1.0f}, {-20, -316});
    auto gift = UiKit::Panel(timerBtn.button->transform(), "GiftIcon", {56, 56}, {-76, 0}, C::Accent);
    UiKit::Panel(gift->transform(), "Ribbon", {12, 56}, {0, 0}, C::Close);
    // The label makes room for the gift: 150 wide and centred at 36 it spans -39 to 111, inside
    // the button's half width of 118, while the 56 wide gift at -76 spans -104 to -48.
    UiKit::RectOf(timerBtn.label->gameObject()).setSizeDelta({150, 84});
    UiKit::RectOf(timerBtn.label->gameObject()).setAnchoredPosition({36, 0});
    // The slot's class goes on after the button and gift exist, so they are already there if it
    // looks for them as soon as it is added.
    m->_sessionRewardTimer =
        slotClass(ManagerTemplates::SessionRewardTimerSlot, *timer).as<SessionRewardTimerOverlay>();
    timer->setActive(false);

    auto setting = UiKit::Fill(t, "SettingPanel");
    setting->addComponent<SafeAreaBounds>();
    auto gear = UiKit::MakeButton(setting->transform(), "SettingBtn", "\xE2\x9A\x99", {84, 84}, {0, 0}, C::No,
                                  "Label", 48.0f);
    UiKit::Anchor(gear.button->gameObject(), {0.0f, 1.0f}, {20, -20});
    m->_setting = slotClass(ManagerTemplates::SettingPanelSlot, *setting).as<OverlayPanel>();
    setting->setActive(false);

    // Made before Root, so that an open popup lies above the blocker and still takes taps while
    // everything behind it does not.
    m->_inputBlockPanel = blocker(t, "InputBlockPanel");
    auto popupRoot = UiKit::Fill(t, "Root");
    m->_root = popupRoot->transform().ref();

    // The privacy popups open over catalogue popups (the settings popup opens them).
    auto privacy = UiKit::Fill(t, "PrivacySetting");
    // Neither this blocker nor the Root below is stored in a field of the popup manager. Their
    // names are all that this code gives the slot's class to find them by, so the names must stay.
    blocker(privacy->transform(), "InputBlockPanel");
    UiKit::Fill(privacy->transform(), "Root");
    m->_privacySetting = slotClass(ManagerTemplates::PrivacySettingSlot, *privacy);

    // Above popups: the counters shown with them.
    auto walletArea = UiKit::Fill(t, "WalletArea");
    // The area itself stays active. The wallet and the key panel are switched off one by one, so
    // either can be shown without the other.
    walletArea->addComponent<SafeAreaBounds>();
    auto wallet =
        UiKit::Panel(walletArea->transform(), "WalletPanel", {240, 72}, {0, 0}, {0.1f, 0.1f, 0.14f, 0.7f});
    UiKit::Anchor(wallet->gameObject(), {1.0f, 1.0f}, {-20, -20});
    UiKit::Panel(wallet->transform(), "CoinIcon", {48, 48}, {-80, 0}, C::Coin);
    auto walletPanel = wallet->gameObject().addComponent<WalletPanel>();
    walletPanel->_coin = UiKit::Label(wallet->transform(), "Coin", "0", {150, 60}, {30, 0}, 34.0f,
                                      engine::TextAlignment::MiddleRight, C::White);
    m->_wallet = walletPanel;
    wallet->gameObject().setActive(false);

    auto keys =
        UiKit::Panel(walletArea->transform(), "KeyPanel", {200, 64}, {0, 0}, {0.1f, 0.1f, 0.14f, 0.7f});
    // The key panel hangs 84 lower than the wallet, which is 72 high, so both can be shown without
    // touching.
    UiKit::Anchor(keys->gameObject(), {1.0f, 1.0f}, {-20, -104});
    auto keyPanel = keys->gameObject().addComponent<KeyPanel>();
    // Makes Key0, Key1 and Key2 at x -60, 0 and 60. They are pushed from left to right, so an
    // index in keys matches both the name and the place. The name is built from a single digit,
    // which holds for indexes up to 9.
    for (int i = 0; i < 3; ++i) {
        auto key = UiKit::Panel(keys->transform(), std::string("Key") + static_cast<char>('0' + i), {48, 48},
                                {static_cast<float>(i - 1) * 60.0f, 0}, C::Coin);
        keyPanel->keys.push_back(key->gameObject().ref());
    }
    m->_key = keyPanel;
    keys->gameObject().setActive(false);

    auto loading = UiKit::Fill(t, "Loading");
    loading->addComponent<engine::Image>()->color = C::Dim;
    UiKit::Label(loading->transform(), "Label", "Loading...", {400, 80}, {0, 0}, 40.0f,
                 engine::TextAlignment::MiddleCenter, C::White);
    m->_loading = loading;

    // The clear image gives the button a touch area of 90 by 90 in the bottom right corner with
    // nothing to see. As the last child it also lies over the loading cover.
    auto hidden = UiKit::Node(t, "ShowMaxMenuBtn", {90, 90});
    UiKit::Anchor(*hidden, {1.0f, 0.0f}, {0, 0});
    hidden->addComponent<engine::Image>()->color = C::Clear;
    m->_showMaxMenuBtn = hidden->addComponent<engine::Button>();

    // Keeps the prefab, not an instance. The path is resolved when this builder runs, by which
    // time Register has added the ad countdown.
    m->_adTimerPrefab = engine::Resources::load<engine::Prefab>(ManagerTemplates::AdTimerPath);
}

// A builder that is already registered for the path wins, so another one can be put in its place
// by registering it before this runs.
void add(const char* path, engine::Prefab::Builder builder) {
    if (engine::PrefabRegistry::has(path)) return;
    engine::PrefabRegistry::add(path, std::move(builder));
}

}  // namespace

void ManagerTemplates::Register() {
    add(AudioManagerPath, buildAudioManager);
    add(VibrateManagerPath, buildVibrateManager);
    add(AdTimerPath, buildAdTimer);
    add(PopupManagerPath, buildPopupManager);
}

}  // namespace game::content
