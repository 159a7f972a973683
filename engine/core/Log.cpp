/*
 * Filters log messages by an on/off switch, a force flag that overrides it and a minimum level,
 * then writes the rest to stderr.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::log {
namespace {
bool g_enabled = true;
// Read once during static initialisation, so changing the variable later in the process has no
// effect.
bool g_forced = [] {
    const char* v = std::getenv("VOLTKIN_LOG");
    return v != nullptr && std::strcmp(v, "debug") == 0;
}();
Level g_min = Level::Info;

const char* LevelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warn";
        case Level::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void setEnabled(bool on) {
    g_enabled = on;
}
bool enabled() {
    return g_enabled || g_forced;
}
void setForced(bool on) {
    g_forced = on;
    if (on) g_min = Level::Debug;
}
void setMinLevel(Level level) {
    g_min = level;
}

void write(Level level, std::string_view message) {
    if (!enabled() || level < g_min) return;
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

}  // namespace engine::log
