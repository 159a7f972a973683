#pragma once
// Log calls of text, any loggable value, or either with the object it is about
// (game/base/log/LogForwards.h), plus a format form and an exception form; they forward to the
// engine log and follow its switch. The Assert forms check nothing and print nothing.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/log/LogForwards.h"

class DebugLog : public game::LogForwards {
public:
    // "{0}", "{1}", ... in format are replaced by the arguments' texts; "{{" and "}}" are braces.
    // A placeholder without its argument stays as it is.
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        engine::log::info(Format(format, {TextOf(args)...}));
    }
    // An error line with the exception's what().
    static void LogException(const std::exception& exception);

    static void Assert(bool condition) { (void)condition; }
    static void Assert(bool condition, std::string_view message) {
        (void)condition;
        (void)message;
    }
    static void Assert(bool condition, std::string_view message, const engine::GameObject& context) {
        (void)condition;
        (void)message;
        (void)context;
    }

    static std::string Format(std::string_view format, const std::vector<std::string>& args);
};
