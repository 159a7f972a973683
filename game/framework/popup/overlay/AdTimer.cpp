#include "game/framework/popup/overlay/AdTimer.h"

#include "game/base/constants/WordKey.h"
#include "game/base/util/QFUtil.h"
#include "game/services/lookup/WordService.h"
#include "game/services/manager/Service.h"

void AdTimer::Init() {
    auto words = Service::Word();
    if (!words) return;  // before the word table is loaded the template's colours stay
    const QFUtil::Color color = QFUtil::GetColorFromCode(words->GetWord(WordKey::ad_timer_color_code));
    if (_gageImg) _gageImg->color = color;
    if (_videoImg) _videoImg->color = color;
}
