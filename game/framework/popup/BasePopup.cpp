/*
 * Carries a popup from its default events to its destruction. Until a screen replaces them, all
 * four events lead to Hide, which plays the hide state, notifies the _onHide subscribers and
 * destroys the object; onDestroy then lowers the popup manager's count.
 */
#include "game/framework/popup/BasePopup.h"

#include "engine/core/GameObject.h"
#include "game/framework/popup/QFPopupManager.h"

namespace {

// Searches depth first: a child's whole subtree is tried before its next sibling, so the first
// match in that order wins. The starting object itself is never matched.
engine::Ref<engine::GameObject> findByName(engine::GameObject& go, std::string_view name) {
    for (auto& child : go.children()) {
        if (child->name() == name) return child;
        if (auto found = findByName(*child, name)) return found;
    }
    return {};
}

}  // namespace

BasePopup::BasePopup() : ShowStateName("Show"), HideStateName("Hide") {}

BasePopup::~BasePopup() = default;

void BasePopup::awake() {
    BaseAnimator::awake();
    // Screens keep copies of these to wrap them; a copy run after the popup is gone does nothing.
    auto hide = [self = engine::ref(*this)] {
        if (self) self->Hide();
    };
    YesEvent = hide;
    NoEvent = hide;
    CloseEvent = hide;
    BgPanelEvent = hide;
}

void BasePopup::start() {
    WireButton(_yesBtn, _isOk, &BasePopup::YesEvent);
    WireButton(_noBtn, _isNo, &BasePopup::NoEvent);
    WireButton(_closeBtn, _isClose, &BasePopup::CloseEvent);
}

// Takes a pointer to the event member instead of its current value, so a handler assigned after
// start is the one a tap runs.
void BasePopup::WireButton(engine::Ref<engine::Button> button, bool& flag,
                           std::function<void()> BasePopup::*event) {
    if (!button) return;
    bool* fired = &flag;
    button->onClick()
        .subscribe([this, fired, event](engine::Unit) {
            // One answer per popup: a second tap, another button, or a tap while hiding is dropped.
            if (IsAnswered() || _isHiding) return;
            *fired = true;
            auto action = this->*event;  // the action may replace the events
            if (action) action();
        })
        .addTo(lifetime());
}

void BasePopup::Init() {
    SetEvent();
    Bind();
}

void BasePopup::Show(std::function<void()> ShowCB) {
    startRoutine(PlayCoroutine(ShowStateName, std::move(ShowCB)));
}

void BasePopup::Hide(std::function<void()> HideCB) {
    if (_isHiding) return;
    // Set before the routine starts, so a repeated Hide returns at once and its HideCB is dropped.
    _isHiding = true;
    startRoutine(HideCoroutine(std::move(HideCB)));
}

engine::Task<void> BasePopup::HideCoroutine(std::function<void()> HideCB) {
    co_await PlayCoroutine(HideStateName, std::move(HideCB));
    // HideCB has already run inside PlayCoroutine. Subscribers are told before the destroy
    // request.
    _onHide.onNext(engine::Unit{});
    engine::destroy(gameObject().ref());
}

void BasePopup::onDestroy() {
    // Counted here and not in Hide, so a popup destroyed without hiding is also taken off the
    // count.
    if (auto manager = QFPopupManager::I()) manager->DecreaseCount();
    _onHide.onCompleted();
}

engine::Ref<engine::GameObject> BasePopup::FindPart(std::string_view name) const {
    return findByName(gameObject(), name);
}
