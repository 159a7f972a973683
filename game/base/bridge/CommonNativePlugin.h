#pragma once
// Questions the game asks the device, answered by the platform's device bridge. None of them
// fails: a value that cannot be found is an empty string (the time zone falls back to "UTC").
#include <string>

class CommonNativePlugin {
public:
    // The default time-zone id, an Olson id such as "Europe/Paris".
    static std::string GetTimeZoneNeme();
    // The default locale's country code.
    static std::string GetCountryCode();
    // The device's advertising id.
    static std::string GetAndroidADID();
};
