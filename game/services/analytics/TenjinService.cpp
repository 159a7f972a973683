/*
 * Starts the attribution SDK for the player and passes on the data-sharing choice. Both public
 * methods get the SDK through _tenjinInstance, which has the deployment keys handed over first, so
 * neither relies on the other having run.
 */
#include "game/services/analytics/TenjinService.h"

#include <string>

#include "engine/core/Log.h"
#include "game/base/constants/GlobalWord.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "platform/sdk/attribution/Attribution.h"

platform::sdk::Attribution& TenjinService::_tenjinInstance() const {
    SdkConfig::EnsureLoaded();
    const std::string& key = GlobalWord::TENJIN_API_KEY();
    // Only a warning: the caller still gets an instance, the one for the empty key.
    if (key.empty()) engine::log::warn("attribution: no API key configured");
    return platform::sdk::Attribution::instance(key);
}

void TenjinService::Init() {
    platform::sdk::Attribution& tenjin = _tenjinInstance();
    tenjin.connect();
    auto player = Service::Player();
    tenjin.setCustomerUserId(player ? player->UserId() : std::string());
    tenjin.subscribeAdImpressions();
}

void TenjinService::SetShareMyData(bool enable) {
    if (enable)
        _tenjinInstance().optIn();
    else
        _tenjinInstance().optOut();
}
