#pragma once
// The events of one full-screen format (interstitial, rewarded, app-open). Every listener gets
// the unit id first. onReceivedReward is raised for rewarded ads only.
#include <string>

#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/ads/AdTypes.h"

namespace platform::sdk {

struct FullScreenAdEvents {
    SdkEvent<std::string, AdInfo> onLoaded;
    SdkEvent<std::string, AdError> onLoadFailed;
    SdkEvent<std::string, AdInfo> onDisplayed;
    SdkEvent<std::string, AdInfo> onClicked;
    SdkEvent<std::string, AdInfo> onRevenuePaid;
    SdkEvent<std::string, AdReward, AdInfo> onReceivedReward;
    SdkEvent<std::string, AdInfo> onHidden;
    SdkEvent<std::string, AdError, AdInfo> onDisplayFailed;

    void clear() {
        onLoaded.clear();
        onLoadFailed.clear();
        onDisplayed.clear();
        onClicked.clear();
        onRevenuePaid.clear();
        onReceivedReward.clear();
        onHidden.clear();
        onDisplayFailed.clear();
    }
};

}  // namespace platform::sdk
