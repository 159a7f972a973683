/*
 * Null-tolerant shortcuts over the vibration, parameter, ad and analytics services. The flag and
 * integer reads both go through Param, so without the parameter service they convert its 0.
 */
#include "game/screens/common/ScreenActions.h"

#include "engine/core/Text.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"

namespace game::screens {

void PlayMediumVibration() {
    if (auto vibrate = QFVibrateManager::I()) vibrate->PlayVibrate(VibrateType::Medium);
}

float Param(std::string_view key) {
    auto param = Service::Param();
    return param ? param->GetParam(key) : 0.0f;
}

bool ParamFlag(std::string_view key) {
    return ParameterService::ToFlag(Param(key));
}

int ParamInt(std::string_view key) {
    return ParameterService::ToInt(Param(key));
}

std::string WithNumber(std::string_view before, int64_t n, std::string_view after) {
    std::string text(before);
    text += engine::text::toString(n);
    text += after;
    return text;
}

void RequestInterstitial(InterType type, std::function<void()> onDone) {
    auto ad = Service::Ad();
    // Without an ad service onDone runs at once, inside this call; a caller that loads the next
    // scene in it would otherwise never move on.
    if (!ad) {
        if (onDone) onDone();
        return;
    }
    ad->ShowFullScreenAd(onDone, onDone, [type] {
        if (auto analytics = Service::Analytics()) analytics->SendInterType(type);
    });
}

}  // namespace game::screens
