#pragma once
// The game's log calls. They forward to the engine log and follow its switch, so they print
// nothing in a normal run (start-up turns the log off; --log turns it on). The coloured forms
// wrap the text in rich-text colour tags, which a log viewer that understands them shows in
// colour: "<color=maroon>text</color>".
#include <string>
#include <string_view>

class QFDebug {
public:
    enum class LogColor {
        Black = 0,
        Blue = 1,
        Brown = 2,
        Cyan = 3,
        Darkblue = 4,
        Green = 5,
        Grey = 6,
        Lightblue = 7,
        Lime = 8,
        Magenta = 9,
        Maroon = 10,
        Navy = 11,
        Olive = 12,
        Orange = 13,
        Purple = 14,
        Red = 15,
        Teal = 16,
        Yellow = 17,
    };

    static void Log(std::string_view msg);
    static void Log(std::string_view msg, LogColor col);
    // An error line, in red.
    static void LogError(std::string_view msg);
    // Database messages, in maroon.
    static void DBLog(std::string_view msg);
    // "[AdService] " + msg, in olive.
    static void AdLog(std::string_view msg);
    // "[AssetBundle] " + msg, in purple.
    static void ABLog(std::string_view msg);
    // Prints nothing.
    static void ABLog(std::string_view msg, LogColor col);
    // "[Local AssetBundle] " + msg, in olive.
    static void LABLog(std::string_view msg);

    // "<color={0}>{1}</color>" with the colour's name in lower case and the text.
    static std::string ColorText(std::string_view text, LogColor col);
    // "darkblue" for Darkblue; "" for a value outside the enumeration.
    static std::string_view ColorName(LogColor col);
};
