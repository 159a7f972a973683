#pragma once
// The generic message popup: a title, a text and up to two answer buttons. The template shows
// the yes button ("OK") and hides the no and close buttons; the Init forms below change that.
#include <string>

#include "game/framework/popup/BasePopup.h"

class CommonPopup : public BasePopup {
public:
    using BasePopup::Init;
    void Init(const std::string& title, const std::string& desc);
    // Also labels the yes button and shows it.
    void Init(const std::string& title, const std::string& desc, const std::string& yes);
    // Also labels and shows the no button, and hides the close button.
    void Init(const std::string& title, const std::string& desc, const std::string& yes,
              const std::string& no);
    void HideCloseBtn();
};
