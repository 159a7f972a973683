/*
 * Turns catalogue entries into live popup objects and keeps one input-blocking panel in step with
 * how many are open. Create in the header instantiates through InstantiatePopup, then either
 * records the copy with IncreaseCount or drops it with Discard. Opening, discarding and closing go
 * through Recount, which derives the count and the panel state from the list of open popups
 * instead of adjusting a counter. The countdown overlay keeps its object, gauge tween and text
 * stream as one set that CloseAdTimer tears down together.
 */
#include "game/framework/popup/QFPopupManager.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/rx/Timers.h"
#include "engine/tween/Tw.h"
#include "game/base/resource/QFResource.h"
#include "game/framework/popup/PopupCatalog.h"
#include "game/framework/popup/overlay/AdTimer.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/config/ABTestService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "platform/sdk/ads/Ads.h"

namespace {

// The buffer is large enough for any 32-bit int, whose longest form, -2147483648, takes 11
// characters, so the error code can be ignored. The result is not null-terminated, hence the
// string is built from the end pointer.
std::string digits(int v) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return std::string(buf, end);
}

}  // namespace

QFPopupManager::~QFPopupManager() = default;

void QFPopupManager::start() {
    HideLoading();
    if (_showMaxMenuBtn)
        _showMaxMenuBtn->onClick().subscribe([this](engine::Unit) { OnTapShowMaxMenu(); }).addTo(lifetime());
    // The unscaled clock lets the window expire even while game time is paused or slowed.
    engine::rx::timer(ShowMaxMenuWindowSeconds, engine::Clock::Unscaled)
        .subscribe([this](int64_t) {
            _isValidShowMaxMenu = false;
            if (_showMaxMenuBtn) _showMaxMenuBtn->gameObject().setActive(false);
        })
        .addTo(lifetime());
}

void QFPopupManager::onDestroy() {
    _timeGageTween.kill();
    // The interval callback captures this and is not tied to a lifetime, so it has to be disposed
    // here or it could run on a destroyed manager.
    _timeTextStream.dispose();
}

void QFPopupManager::OnTapShowMaxMenu() {
    ++_tapShowMaxMenuCount;
    // The count is not reset, so the 30th tap opens the debugger and so does each later tap until
    // the window closes.
    if (_tapShowMaxMenuCount < ShowMaxMenuTapCount || !_isValidShowMaxMenu) return;
    platform::sdk::ads().showMediationDebugger();
    if (auto analytics = Service::Analytics()) analytics->SendShowMaxDebugMenuEvent();
}

engine::Ref<engine::GameObject> QFPopupManager::InstantiatePopup(Popup type) {
    const std::string path = PopupCatalog::PathOf(type);
    auto prefab = path.empty() ? nullptr : QFResource::LoadPrefab(path);
    if (!prefab) {
        engine::log::warn("QFPopupManager: no popup template for catalogue entry " +
                          digits(static_cast<int>(type)) + (path.empty() ? "" : " (" + path + ")"));
        return {};
    }
    if (_inputBlockPanel) _inputBlockPanel->setActive(true);
    return engine::instantiate(prefab, _root, false);
}

// InstantiatePopup has already switched the block panel on, but the copy was never added to the
// list. Recount therefore puts the panel back: off with no other popup open, still on with one.
void QFPopupManager::Discard(engine::Ref<engine::GameObject> copy, Popup type) {
    engine::log::warn("QFPopupManager: the template " + PopupCatalog::PathOf(type) +
                      " lacks the requested popup class");
    engine::destroy(copy);
    Recount();
}

std::string_view QFPopupManager::ClassNameOf(Popup type) {
    if (type == Popup::Common) return "CommonPopup";
    const std::string_view entry = PopupCatalog::EntryOf(type);
    // Keeps the part after the last slash: "GDPR/ConfigPopup" gives "ConfigPopup". Without a slash
    // rfind returns npos, and npos + 1 wraps to 0, so the whole entry is kept.
    return entry.substr(entry.rfind('/') + 1);
}

void QFPopupManager::IncreaseCount(engine::Ref<engine::GameObject> popup) {
    if (popup) _displayedStack.push_back(popup);
    Recount();
}

void QFPopupManager::Recount() {
    // A popup that reports its own destruction may still have a non-empty reference, so
    // destroying() is tested too; otherwise it would count itself as open.
    std::erase_if(_displayedStack,
                  [](const engine::Ref<engine::GameObject>& p) { return !p || p->destroying(); });
    _popupCount = static_cast<int>(_displayedStack.size());
    if (_inputBlockPanel) _inputBlockPanel->setActive(_popupCount > 0);
}

void QFPopupManager::DecreaseCount() {
    Recount();
    engine::Resources::unloadUnused();
}

void QFPopupManager::RemoveAll() {
    // The list is moved out first because each destroyed popup may call DecreaseCount, which
    // erases from _displayedStack and would disturb this loop.
    auto open = std::move(_displayedStack);
    _displayedStack.clear();
    for (auto it = open.rbegin(); it != open.rend(); ++it) engine::destroy(*it);
    _popupCount = 0;
    if (_inputBlockPanel) _inputBlockPanel->setActive(false);
    engine::Resources::unloadUnused();
}

void QFPopupManager::ShowWallet() {
    auto player = Service::Player();
    if (!player || !_wallet) return;
    _wallet->Init(player->Coin());
    _wallet->Show();
}

void QFPopupManager::HideWallet() {
    if (_wallet) _wallet->Hide();
}

void QFPopupManager::ShowKey(int keyCount) {
    if (!Service::Player() || !_key) return;
    _key->Init(keyCount);
    _key->Show();
}

void QFPopupManager::HideKey() {
    if (_key) _key->Hide();
}

void QFPopupManager::ShowSetting() {
    if (_setting) _setting->Show();
}

void QFPopupManager::HideSetting() {
    if (_setting) _setting->Hide();
}

void QFPopupManager::ShowSessionRewardTimer() {
    if (_sessionRewardTimer) _sessionRewardTimer->Show();
}

void QFPopupManager::HideSessionRewardTimer() {
    if (_sessionRewardTimer) _sessionRewardTimer->Hide();
}

void QFPopupManager::SetSessionTimerText(float time) {
    if (_sessionRewardTimer) _sessionRewardTimer->SetTimerText(time);
}

void QFPopupManager::SetSessionTimerComplete() {
    if (_sessionRewardTimer) _sessionRewardTimer->SetComplete();
}

void QFPopupManager::HideSessionRewardExplain() {
    if (_sessionRewardTimer) _sessionRewardTimer->hideExplain();
}

bool QFPopupManager::IsShowAdTimer() {
    auto ab = Service::ABTest();
    return ab && ab->IsShowAdTimer();
}

void QFPopupManager::CreateAdTimer() {
    if (!IsShowAdTimer()) return;
    OpenAdTimer();
}

void QFPopupManager::DestroyAdTimer() {
    CloseAdTimer();
}

void QFPopupManager::OpenAdTimer() {
    CloseAdTimer();  // a second countdown replaces the first
    if (!_adTimerPrefab) {
        engine::log::warn("QFPopupManager: no countdown template set");
        return;
    }
    auto go = engine::instantiate(*_adTimerPrefab, _root, false);
    if (!go) return;
    // Stored before the component check, so CloseAdTimer can remove the overlay even when it has
    // no AdTimer.
    _timerObj = go;
    auto timer = go->getComponent<AdTimer>();
    if (!timer) return;
    timer->Init();

    if (auto gauge = timer->_gageImg) {
        _timeGageTween = engine::tw::to([gauge] { return gauge ? gauge->fillAmount() : 1.0f; },
                                        [gauge](float v) {
                                            if (gauge) gauge->setFillAmount(v);
                                        },
                                        1.0f, 5.0)
                             .ease(engine::tw::Ease::Linear)
                             .bindTo(go->lifetime());
    }
    auto text = timer->_timerText;
    _adTimerCount = 5;
    if (text) text->setText("0:05");
    _timeTextStream = engine::rx::interval(1.0).subscribe([this, text](int64_t) {
        // Five ticks take the text from "0:05" to "0:00"; later ticks are ignored until the stream
        // is disposed.
        if (_adTimerCount <= 0) return;
        --_adTimerCount;
        if (text) text->setText("0:0" + digits(_adTimerCount));
    });
}

void QFPopupManager::CloseAdTimer() {
    _timeGageTween.kill();
    _timeGageTween = {};
    _timeTextStream.dispose();
    if (_timerObj) engine::destroy(_timerObj);
    _timerObj.reset();
}

void QFPopupManager::HideLoading() {
    if (_loading) _loading->setActive(false);
}

void QFPopupManager::ShowLoading() {
    if (_loading) _loading->setActive(true);
}

bool QFPopupManager::IsLoading() const {
    return _loading && _loading->activeSelf();
}
