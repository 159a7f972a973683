/*
 * Checks that the native plugin and app version getters pass on what the platform device layer
 * holds, by configuring a device with known values and reading them back.
 */
#include <gtest/gtest.h>

#include "game/base/bridge/CommonNativePlugin.h"
#include "game/base/bridge/QFAppVersion.h"
#include "platform/device/Device.h"

namespace {

TEST(NativePluginTest, DeviceAnswersComeFromTheDeviceBridge) {
    platform::DeviceConfig config;
    config.timeZoneId = "Europe/Paris";
    config.advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    config.localeCountry = "DE";
    platform::Device::configure(config);
    EXPECT_EQ(CommonNativePlugin::GetTimeZoneNeme(), "Europe/Paris");
    EXPECT_EQ(CommonNativePlugin::GetAndroidADID(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_EQ(CommonNativePlugin::GetCountryCode(), "DE");
    EXPECT_EQ(QFAppVersion::GetAppVersion(), platform::Device::appVersion());
    EXPECT_FALSE(QFAppVersion::GetAppVersion().empty());
    EXPECT_EQ(QFAppVersion::GetPackageInfo().packageName, platform::Device::appId());
    // The device configuration is shared static state that outlives this test, so a default one
    // replaces the sample values before other tests run.
    platform::Device::configure({});
}

}  // namespace
