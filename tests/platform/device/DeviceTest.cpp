/*
 * Exercises the static Device calls against throw-away folders and hand-built configurations. The
 * time-zone and locale tests pass their inputs as arguments, so the test machine's own settings
 * stay out of them. The other two go through Device::configure, which sets process-wide state:
 * configure first, then read. The one that uses a data folder finishes by configuring the defaults
 * again, so that Device no longer points into a folder about to be deleted.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/device/Device.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using platform::Device;
using platform::DeviceConfig;

using testsupport::TempDir;

TEST(DeviceTimeZone, FallbackChain) {
    TempDir etc;
    // Nothing at all: UTC.
    EXPECT_EQ(Device::resolveTimeZoneId(nullptr, etc.path), "UTC");
    EXPECT_EQ(Device::resolveTimeZoneId("", etc.path), "UTC");

    // /etc/localtime as a link into zoneinfo (absolute, relative, posix/ variant).
    fs::create_symlink("/usr/share/zoneinfo/Europe/Paris", etc.path / "localtime");
    EXPECT_EQ(Device::resolveTimeZoneId(nullptr, etc.path), "Europe/Paris");
    fs::remove(etc.path / "localtime");
    fs::create_symlink("../usr/share/zoneinfo/posix/America/New_York", etc.path / "localtime");
    EXPECT_EQ(Device::resolveTimeZoneId(nullptr, etc.path), "America/New_York");
    fs::remove(etc.path / "localtime");
    // A link whose target has no zoneinfo part yields no id, so the chain runs on to UTC.
    fs::create_symlink("/opt/elsewhere/localtime.bin", etc.path / "localtime");
    EXPECT_EQ(Device::resolveTimeZoneId(nullptr, etc.path), "UTC");

    // /etc/timezone wins over the link; a blank one is skipped.
    etc.write("timezone", "  \n");
    // The unusable link is still in place, so skipping the blank file ends at UTC again.
    EXPECT_EQ(Device::resolveTimeZoneId(nullptr, etc.path), "UTC");
    etc.write("timezone", "Asia/Tokyo\n");
    EXPECT_EQ(Device::resolveTimeZoneId(nullptr, etc.path), "Asia/Tokyo");

    // TZ wins over everything, with its optional ':' and a zoneinfo path reduced to the id.
    EXPECT_EQ(Device::resolveTimeZoneId("Europe/Berlin", etc.path), "Europe/Berlin");
    EXPECT_EQ(Device::resolveTimeZoneId(":Europe/Berlin", etc.path), "Europe/Berlin");
    EXPECT_EQ(Device::resolveTimeZoneId(":/usr/share/zoneinfo/Europe/Rome", etc.path), "Europe/Rome");
    // Once the colon is taken off nothing is left, which counts as unset: the answer comes from
    // the timezone file written above.
    EXPECT_EQ(Device::resolveTimeZoneId(":", etc.path), "Asia/Tokyo");
}

TEST(Device, HeadlessValuesComeFromConfiguration) {
    DeviceConfig c;
    c.headless = true;
    Device::configure(c);
    // Headless values left unset get fixed answers, whatever zone the test machine is in.
    EXPECT_EQ(Device::timeZoneId(), "UTC");
    EXPECT_EQ(Device::advertisingId(), "");
    EXPECT_EQ(Device::osName(), "Linux");
    EXPECT_EQ(Device::localeCountry(), "");
    EXPECT_FALSE(Device::appId().empty());
    EXPECT_FALSE(Device::appVersion().empty());

    c.timeZoneId = "Europe/Paris";
    c.advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    c.localeCountry = "FR";
    c.deviceModel = "Pixel";
    Device::configure(c);
    EXPECT_EQ(Device::timeZoneId(), "Europe/Paris");
    EXPECT_EQ(Device::advertisingId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_EQ(Device::localeCountry(), "FR");
    EXPECT_EQ(Device::deviceModel(), "Pixel");

    EXPECT_TRUE(Device::clipboardSet("copied"));
    ASSERT_EQ(Device::clipboardRecord().size(), 1u);
    EXPECT_EQ(Device::clipboardRecord()[0], "copied");
}

TEST(Device, AdvertisingIdIsKeptInTheDataFolder) {
    TempDir data;
    DeviceConfig c;
    c.headless = false;
    // The sub folder does not exist yet; storing the id has to create it.
    c.dataDir = data.path / "sub";
    Device::configure(c);
    const std::string first = Device::advertisingId();
    ASSERT_EQ(first.size(), 36u);
    // In the 8-4-4-4-12 layout index 14 (8 + 1 + 4 + 1) is the version digit, 4 for a random UUID.
    EXPECT_EQ(first[14], '4');
    struct stat st {};
    ASSERT_EQ(::stat((c.dataDir / "advertising_id").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Device::configure(c);  // a new run reads the same id back
    EXPECT_EQ(Device::advertisingId(), first);

    // Stored text that is not an id must be replaced by a fresh one, not handed out.
    std::ofstream(c.dataDir / "advertising_id") << "not an id; rm -rf\n";
    Device::configure(c);
    const std::string replaced = Device::advertisingId();
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 36u);
    Device::configure(DeviceConfig{});
}

TEST(Device, CountryFromLocale) {
    EXPECT_EQ(Device::countryFromLocale("en_US.UTF-8"), "US");
    EXPECT_EQ(Device::countryFromLocale("ja_jp"), "JP");
    EXPECT_EQ(Device::countryFromLocale("de_DE@euro"), "DE");
    EXPECT_EQ(Device::countryFromLocale("C"), "");
    EXPECT_EQ(Device::countryFromLocale("POSIX"), "");
    // The country must be exactly two letters: USA is one too long, and 1X below has a digit.
    EXPECT_EQ(Device::countryFromLocale("en_USA"), "");
    EXPECT_EQ(Device::countryFromLocale("en_1X"), "");
}
