/*
 * Keeps one process-wide set of ad settings that Configure replaces as a whole and the getters
 * return by reference.
 */
#include "game/base/constants/GlobalSdkId.h"

#include <utility>

namespace {
GlobalSdkId::Deployment& Values() {
    // Built on first use, so a getter called before Configure still finds an object.
    static GlobalSdkId::Deployment values;
    return values;
}
}  // namespace

void GlobalSdkId::Configure(Deployment values) {
    Values() = std::move(values);
}
const std::string& GlobalSdkId::MaxSdkKey() {
    return Values().SdkKey;
}
const std::string& GlobalSdkId::MaxBannerId() {
    return Values().BannerId;
}
const std::string& GlobalSdkId::MaxInterstitialId() {
    return Values().InterstitialId;
}
const std::string& GlobalSdkId::MaxRewardId() {
    return Values().RewardId;
}
