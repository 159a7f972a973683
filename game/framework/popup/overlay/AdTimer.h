#pragma once
// The countdown overlay shown for five seconds before an automatic interstitial. Init colours
// the gauge and the video icon from the word "ad_timer_color_code"; QFPopupManager runs the
// gauge and writes the text.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

class AdTimer : public engine::Component {
public:
    engine::Ref<engine::Image> _gageImg;
    engine::Ref<engine::Text> _timerText;
    engine::Ref<engine::Image> _videoImg;

    void Init();
};
