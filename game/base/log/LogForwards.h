#pragma once
// What the log wrapper classes share: Log, LogWarning and LogError of text, of any loggable value
// (strings as they are, numbers in the C locale, true/false, objects with a ToString() member),
// or of either with the object it is about ("text (on Name)"). They forward to the engine log
// and follow its switch.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace game {

class LogForwards {
public:
    template <typename T>
    static std::string TextOf(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_integral_v<T>) {
            return engine::text::toString(static_cast<int64_t>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            return engine::text::toString(static_cast<double>(value));
        } else {
            static_assert(
                requires {
                    { value.ToString() } -> std::convertible_to<std::string>;
                },
                "the log takes text, numbers, bools or objects with ToString()");
            return value.ToString();
        }
    }

    template <typename T>
    static void Log(const T& message) {
        engine::log::info(TextOf(message));
    }
    template <typename T>
    static void Log(const T& message, const engine::GameObject& context) {
        engine::log::info(On(TextOf(message), context));
    }
    template <typename T>
    static void LogWarning(const T& message) {
        engine::log::warn(TextOf(message));
    }
    template <typename T>
    static void LogWarning(const T& message, const engine::GameObject& context) {
        engine::log::warn(On(TextOf(message), context));
    }
    template <typename T>
    static void LogError(const T& message) {
        engine::log::error(TextOf(message));
    }
    template <typename T>
    static void LogError(const T& message, const engine::GameObject& context) {
        engine::log::error(On(TextOf(message), context));
    }

private:
    static std::string On(std::string text, const engine::GameObject& context) {
        return text + " (on " + context.name() + ")";
    }
};

}  // namespace game
