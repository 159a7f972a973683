#pragma once
// The base of every modal popup: optional yes, no and close buttons, "Show" and "Hide"
// animations, and an OnHide notification.
//
// - Each button's action is the current YesEvent / NoEvent / CloseEvent, read at click time;
//   by default each one hides the popup. Screens replace or wrap them.
// - The buttons answer once per popup: after any of them has fired, or once hiding has begun,
//   no button of the base fires again. Hide itself runs once.
// - Hide plays "Hide", calls the caller's callback, publishes OnHide, then destroys the popup's
//   object (its destruction tells the popup manager).
// - Buttons are wired in the popup's first frame; the template sets the fields below.
//
// Classes built on it find their own template parts with FindPart("Name").
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/task/Task.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/framework/popup/BaseAnimator.h"

class BasePopup : public BaseAnimator {
public:
    BasePopup();
    ~BasePopup() override;

    // Set by the template; each may be empty.
    engine::Ref<engine::Text> _baseTitle;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Button> _yesBtn;
    engine::Ref<engine::Button> _noBtn;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Text> _yesTxt;
    engine::Ref<engine::Text> _noTxt;

    std::function<void()> YesEvent;
    std::function<void()> NoEvent;
    std::function<void()> CloseEvent;
    // Not bound to any button here; popups with a tappable background use it.
    std::function<void()> BgPanelEvent;

    std::string ShowStateName;
    std::string HideStateName;

    // SetEvent then Bind: hooks for the popup classes.
    virtual void Init();
    virtual void Show(std::function<void()> ShowCB = {});
    virtual void Hide(std::function<void()> HideCB = {});
    virtual void SetEvent() {}
    virtual void Bind() {}

    // One notification when the popup has finished hiding, just before its object goes.
    engine::Observable<engine::Unit> OnHide() const { return _onHide.asObservable(); }
    bool IsHiding() const { return _isHiding; }
    // Whether a base button has fired.
    bool IsAnswered() const { return _isOk || _isNo || _isClose; }

    // A descendant named `name` (searched depth-first, inactive ones included), or its
    // component T; empty when there is none.
    engine::Ref<engine::GameObject> FindPart(std::string_view name) const;
    template <class T>
    engine::Ref<T> FindPart(std::string_view name) const {
        auto go = FindPart(name);
        return go ? go->getComponent<T>() : engine::Ref<T>();
    }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

    virtual engine::Task<void> HideCoroutine(std::function<void()> HideCB);

    bool _isOk = false;
    bool _isNo = false;
    bool _isClose = false;
    bool _isHiding = false;
    engine::Subject<engine::Unit> _onHide;

private:
    void WireButton(engine::Ref<engine::Button> button, bool& flag, std::function<void()> BasePopup::*event);
};
