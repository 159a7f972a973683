/*
 * Forwards each question to the matching platform::Device call and returns its answer unchanged,
 * with no caching here.
 */
#include "game/base/bridge/CommonNativePlugin.h"

#include "platform/device/Device.h"

std::string CommonNativePlugin::GetTimeZoneNeme() {
    return platform::Device::timeZoneId();
}

std::string CommonNativePlugin::GetCountryCode() {
    return platform::Device::localeCountry();
}

std::string CommonNativePlugin::GetAndroidADID() {
    return platform::Device::advertisingId();
}
