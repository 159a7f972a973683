#pragma once
// General helpers of the framework. Texts from downloaded master data may be malformed: the
// parsers here never throw; they skip what does not parse and log it.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

class QFUtil {
public:
    // Red, green, blue, alpha in 0..1.
    using Color = glm::vec4;

    // HTML colour notation: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case)
    // or a colour name (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia,
    // white, silver, grey/gray, black, orange, brown, maroon, green, olive, navy, teal, aqua,
    // magenta; any case). Anything else gives opaque black.
    static Color GetColorFromCode(std::string_view ColorCode);
    // Url + ("&" if Url has a "?", else "?") + "t=" + the game clock's seconds.
    static std::string GetTimeStampUrl(std::string_view Url);
    static std::string GetTimeStampUrl(std::string_view Url, int64_t now);
    // True when AppVer is at least Target, comparing major, minor and patch as numbers.
    // A Target of "null", empty, or without two digits apart ("3", "1.") holds for any version.
    static bool IsUnlockTargetAppVer(std::string_view Target, std::string_view AppVer);
    // "1,2,3" -> {1, 2, 3}. A part that is not a decimal integer counts 0 in its place (so later
    // values keep their positions) and is logged.
    static std::vector<int> CommaToArray(std::string_view CommaStr);
    // The next 04:00 on the game clock: today's when the hour is 0 to 3, else tomorrow's.
    static int64_t GetNextDate();
    static int64_t GetNextDate(int64_t now);

    // Parts 0, 1, 2 of "major.minor.patch"; missing parts give 0, later parts are ignored.
    // A part that is not a decimal integer gives 0 and is logged; the result is then false.
    static bool ParseVer(std::string_view BaseStr, int& Major, int& Minor, int& Patch);
    static std::vector<std::string> CommaToArrayStr(std::string_view CommaStr);
    // Length characters drawn from an alphabet without look-alikes (no i j l o I O U 0 1),
    // on the random stream "uuid".
    static std::string GenerateUserID(int Length);
    // A random (version 4) UUID from the OS random source: 36 characters with hyphens / 32
    // hexadecimal digits.
    static std::string CreateUuid();
    static std::string GenerateUUIDv4();
    // "mm:ss".
    static std::string ConvertSecondToTimeString(int second);
    // f clamped to 0..1, times 255, truncated; NaN gives 0.
    static uint8_t ToByte(float f);
    // "RRGGBB" in upper case.
    static std::string GetRGBHexFromColor(const Color& c);
    // Rich text "<color=Color>Source</color>".
    static std::string SetColor(std::string_view Source, std::string_view Color);
    // "2024-03-05 10:00:00" -> "2024/03/05 10:00": "-" becomes "/", the last three characters go.
    static std::string GetArrangeTermStr(std::string_view TermStr);
    static bool IsContainNum(int Num, std::span<const int> Numbers);
    static bool IsContainStr(std::string_view Key, std::span<const std::string> Keys);
    // True when any element of NumbersA is in NumbersB.
    static bool IsContainNumbers(std::span<const int> NumbersA, std::span<const int> NumbersB);
    // Scale that fits the reference screen (640 x 1136) into the current one: below the
    // reference aspect 1136 * w / 640 / h, else 1; 0 for a size that is not positive.
    static float GetAspectScale();
    static float GetAspectScale(float width, float height);
    static bool SafeEquals(float Self, float Obj, float Threshold);

    template <typename... Args>
    static void SafeCall(const std::function<void(Args...)>& Event, Args... args) {
        if (Event) Event(args...);
    }
    template <typename T>
    static std::vector<T> GetUnionList(std::initializer_list<std::span<const T>> arrays) {
        std::vector<T> out;
        for (auto a : arrays) out.insert(out.end(), a.begin(), a.end());
        return out;
    }
};
