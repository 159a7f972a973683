#pragma once
// The manager of the popup canvas: opens catalogue popups from their templates, keeps the
// input-blocking panel, forwards show/hide requests to the overlays on its canvas, runs the
// five-second countdown overlay before automatic ads, and arms a hidden button that opens the
// ad SDK's mediation debugger (30 taps within the first 30 seconds).
//
// Input blocking: the panel is on while at least one catalogue popup is open and goes off when
// the last one has been destroyed. A popup that cannot be opened (no template, or a template
// without the requested class) leaves it as it was; the failure is logged and Create returns
// an empty reference.
//
// Opening a popup from a screen:
//
//   auto popup = QFPopupManager::I()->Create<CommonPopup>(Popup::Common, false);
//   if (!popup) return;
//   popup->Init("Notice", "Please update");
//   popup->YesEvent = [] { ... };          // replaces the default close
//   popup->OnHide().subscribe([](engine::Unit) { ... }).addTo(owner);
//   popup->Show();
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/widgets/Button.h"
#include "game/base/QFSingletonComponent.h"
#include "game/framework/popup/Popup.h"
#include "game/framework/popup/overlay/KeyPanel.h"
#include "game/framework/popup/overlay/OverlayPanel.h"
#include "game/framework/popup/overlay/SessionRewardTimerOverlay.h"
#include "game/framework/popup/overlay/WalletPanel.h"

class PrivacySettingManager;

class QFPopupManager : public QFSingletonComponent<QFPopupManager> {
public:
    explicit QFPopupManager(bool isDontDestroy = false) : QFSingletonComponent(isDontDestroy) {}
    ~QFPopupManager() override;

    // Set on the scene object. Any of them may be empty; the operations that need one then do
    // nothing.
    engine::Ref<engine::Transform> _root;              // parent of popups and of the countdown
    engine::Ref<engine::GameObject> _inputBlockPanel;  // a full-screen raycast target
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<WalletPanel> _wallet;
    engine::Ref<KeyPanel> _key;
    engine::Ref<OverlayPanel> _setting;
    engine::Ref<engine::Button> _showMaxMenuBtn;
    std::shared_ptr<engine::Prefab> _adTimerPrefab;
    engine::Ref<SessionRewardTimerOverlay> _sessionRewardTimer;
    engine::Ref<engine::Component> _privacySetting;

    // Opens the catalogue popup: instantiates its template under _root and returns the root's
    // T component, not yet shown (call Init and Show). With `wallet` the coin counter is shown
    // with the amount it last had.
    template <class T>
    engine::Ref<T> Create(Popup type, bool wallet);

    // Told of every popup opened, catalogue and privacy popups alike, by its class name.
    static inline std::function<void(std::string_view)> OnPopupOpened;
    static std::string_view ClassNameOf(Popup type);

    void IncreaseCount(engine::Ref<engine::GameObject> popup);
    // Every popup calls it when destroyed: recounts the open catalogue popups, switches the
    // block panel off when none is left, and releases unused resources.
    void DecreaseCount();
    // Destroys every open catalogue popup.
    void RemoveAll();
    int PopupCount() const { return _popupCount; }

    // The privacy popups' manager (include its header to call this).
    template <class M = PrivacySettingManager>
    engine::Ref<M> PrivacySetting() const {
        return _privacySetting.as<M>();
    }

    // Need the player service (the coin and key amounts come from the player).
    void ShowWallet();
    void HideWallet();
    void ShowKey(int keyCount);
    void HideKey();
    void ShowSetting();
    void HideSetting();
    void ShowSessionRewardTimer();
    void HideSessionRewardTimer();
    void SetSessionTimerText(float time);
    void SetSessionTimerComplete();
    void HideSessionRewardExplain();

    // The countdown overlay, under the A/B flag for it. A second CreateAdTimer replaces the
    // running overlay; DestroyAdTimer removes whatever overlay exists.
    void CreateAdTimer();
    void DestroyAdTimer();
    // The overlay itself, without the flag: "0:05" counting down each second to "0:00" while
    // the gauge fills linearly over five seconds (game time).
    void OpenAdTimer();
    engine::Ref<engine::GameObject> AdTimerObject() const { return _timerObj; }
    // The A/B flag read by CreateAdTimer.
    static bool IsShowAdTimer();

    void HideLoading();
    void ShowLoading();
    bool IsLoading() const;

    static constexpr int ShowMaxMenuTapCount = 30;
    static constexpr double ShowMaxMenuWindowSeconds = 30.0;

protected:
    void start() override;
    void onDestroy() override;

private:
    // Loads the template and instantiates it under _root (block panel on); empty and logged when
    // the template is missing.
    engine::Ref<engine::GameObject> InstantiatePopup(Popup type);
    void Discard(engine::Ref<engine::GameObject> copy, Popup type);
    void Recount();
    void OnTapShowMaxMenu();
    void CloseAdTimer();

    engine::Ref<engine::GameObject> _timerObj;
    engine::tw::Tween _timeGageTween;
    engine::Disposable _timeTextStream;
    int _adTimerCount = 0;
    int _tapShowMaxMenuCount = 0;
    bool _isValidShowMaxMenu = true;
    int _popupCount = 0;
    // Open catalogue popups in opening order (destroyed ones are dropped at the next recount).
    std::vector<engine::Ref<engine::GameObject>> _displayedStack;
};

template <class T>
engine::Ref<T> QFPopupManager::Create(Popup type, bool wallet) {
    engine::Ref<engine::GameObject> copy = InstantiatePopup(type);
    if (!copy) return {};
    engine::Ref<T> popup = copy->getComponent<T>();
    if (!popup) {
        Discard(copy, type);
        return {};
    }
    if (wallet && _wallet) _wallet->Show();
    IncreaseCount(copy);
    if (OnPopupOpened) OnPopupOpened(ClassNameOf(type));
    return popup;
}
