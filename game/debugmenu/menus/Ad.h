#pragma once
// Test ads through the ad service: the banners, an interstitial, a rewarded video, the app-open
// ad, and the ad debug switch (stored only).
#include "game/debugmenu/presenter/Menu.h"

namespace DebugMenu {

class Ad : public Menu {
public:
    Ad();
    void Show() override;
};

}  // namespace DebugMenu
