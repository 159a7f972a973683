/*
 * Sends messages to the engine log, most of them wrapped in a colour tag first. The topic forms
 * add their prefix, then go through the coloured Log, which gets its tag from ColorText and
 * ColorName. The tagged text is built before the engine log is called, so that work is done even
 * when the log is off.
 */
#include "game/base/log/QFDebug.h"

#include "engine/core/Log.h"
#include "game/base/util/QFUtil.h"

void QFDebug::Log(std::string_view msg) {
    engine::log::info(msg);
}

void QFDebug::Log(std::string_view msg, LogColor col) {
    engine::log::info(ColorText(msg, col));
}

void QFDebug::LogError(std::string_view msg) {
    engine::log::error(ColorText(msg, LogColor::Red));
}

void QFDebug::DBLog(std::string_view msg) {
    // Passes through the coloured Log and so prints as an info line, not as an error.
    Log(msg, LogColor::Maroon);
}

void QFDebug::AdLog(std::string_view msg) {
    // The view is copied into a std::string because a literal and a string_view cannot be joined
    // with +.
    Log("[AdService] " + std::string(msg), LogColor::Olive);
}

void QFDebug::ABLog(std::string_view msg) {
    Log("[AssetBundle] " + std::string(msg), LogColor::Purple);
}

// Shares its name with the printing form above: giving an ABLog call a colour silences it.
void QFDebug::ABLog(std::string_view msg, LogColor col) {
    (void)msg;
    (void)col;
}

void QFDebug::LABLog(std::string_view msg) {
    Log("[Local AssetBundle] " + std::string(msg), LogColor::Olive);
}

std::string QFDebug::ColorText(std::string_view text, LogColor col) {
    return QFUtil::SetColor(text, ColorName(col));
}

std::string_view QFDebug::ColorName(LogColor col) {
    switch (col) {
        case LogColor::Black:
            return "black";
        case LogColor::Blue:
            return "blue";
        case LogColor::Brown:
            return "brown";
        case LogColor::Cyan:
            return "cyan";
        case LogColor::Darkblue:
            return "darkblue";
        case LogColor::Green:
            return "green";
        case LogColor::Grey:
            return "grey";
        case LogColor::Lightblue:
            return "lightblue";
        case LogColor::Lime:
            return "lime";
        case LogColor::Magenta:
            return "magenta";
        case LogColor::Maroon:
            return "maroon";
        case LogColor::Navy:
            return "navy";
        case LogColor::Olive:
            return "olive";
        case LogColor::Orange:
            return "orange";
        case LogColor::Purple:
            return "purple";
        case LogColor::Red:
            return "red";
        case LogColor::Teal:
            return "teal";
        case LogColor::Yellow:
            return "yellow";
    }
    // Reached only by a number cast to LogColor that matches no case. Without a default label, the
    // compiler can warn when a new colour has no name here.
    return "";
}
