#pragma once
// How to ask for the player's data to be deleted: the player id and a button that writes the
// deletion mail; the close button goes back.
#include <string_view>

#include "game/framework/popup/BasePopup.h"

class AccountDeletePopup : public BasePopup {
public:
    static constexpr std::string_view ClassName = "AccountDeletePopup";

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _desc;
    engine::Ref<engine::Text> _userId;
    engine::Ref<engine::Text> _closeBtnText;
    engine::Ref<engine::Button> _dataDeletionRequestBtn;

    void Init() override;

protected:
    void awake() override;
    void Bind() override;
};
