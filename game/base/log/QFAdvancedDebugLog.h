#pragma once
// Log calls of text, any loggable value, or either with the object it is about
// (game/base/log/LogForwards.h); they forward to the engine log and follow its switch.
#include "game/base/log/LogForwards.h"

class QFAdvancedDebugLog : public game::LogForwards {
public:
    // Database and ad-service messages: plain lines, as Log writes them.
    template <typename T>
    static void DBLog(const T& message) {
        Log(message);
    }
    template <typename T>
    static void AdLog(const T& message) {
        Log(message);
    }
};
