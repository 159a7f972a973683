#pragma once
// The do-not-sell choice: the toggle on allows selling or sharing the player's data; the close
// button confirms and stays disabled while the choice blocks play.
#include <string_view>

#include "engine/ui/widgets/Toggle.h"
#include "game/framework/popup/BasePopup.h"

class DoNotSellPopup : public BasePopup {
public:
    static constexpr std::string_view ClassName = "DoNotSellPopup";

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _desc;
    engine::Ref<engine::Text> _toggleText;
    engine::Ref<engine::Text> _closeBtnText;
    engine::Ref<engine::Toggle> _toggle;

    void Init() override;
    void OnChangeToggle(bool isOn);

protected:
    void awake() override;
    void SetEvent() override;

private:
    void UpdateCloseBtn();
};
