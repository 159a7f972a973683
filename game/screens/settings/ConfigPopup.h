#pragma once
// The settings popup: sound and vibration switches (black while on, _grayColor while off), and the
// privacy settings. Closed, it is destroyed at once: OnHide never fires. Its close button shows the
// settings gear again when the race is on.
#include <functional>

#include "engine/core/Math.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/ui/graphics/Image.h"
#include "game/framework/popup/BasePopup.h"

class ConfigPopup : public BasePopup {
public:
    // Taps on a switch within this time of an accepted one are dropped.
    static constexpr double SwitchInterval = 0.2;
    static constexpr engine::Vec4 OnColor{0.0f, 0.0f, 0.0f, 1.0f};

    engine::Ref<engine::Button> _soundBtn;
    engine::Ref<engine::Image> _soundBtnImg;
    engine::Ref<engine::Button> _vibeBtn;
    engine::Ref<engine::Image> _vibeBtnImg;
    engine::Ref<engine::Button> _privacyPolicyBtn;
    // Optional words beside the switches ("ON" / "OFF"), for templates that carry them.
    engine::Ref<engine::Text> _soundStateText;
    engine::Ref<engine::Text> _vibeStateText;
    engine::Vec4 _grayColor{0.72f, 0.74f, 0.78f, 1.0f};

    void Bind() override;
    void Hide(std::function<void()> HideCB = {}) override;
    void ShowPrivacySettingPopup();
    engine::Observable<engine::Unit> OnClickDataSetting() const { return _onClickDataSetting.asObservable(); }

protected:
    void awake() override;
    void start() override;

private:
    void SetSwitchColors();

    engine::Subject<engine::Unit> _onClickDataSetting;
};
