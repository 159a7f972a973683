#pragma once
// One log for the whole process. Off until enabled (start-up turns the game's log off;
// --log or VOLTKIN_LOG=debug turns it back on as a debug aid).
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

void setEnabled(bool on);
bool enabled();
// Forces output on regardless of setEnabled (the --log flag).
void setForced(bool on);
void setMinLevel(Level level);

void write(Level level, std::string_view message);
inline void debug(std::string_view m) {
    write(Level::Debug, m);
}
inline void info(std::string_view m) {
    write(Level::Info, m);
}
inline void warn(std::string_view m) {
    write(Level::Warn, m);
}
inline void error(std::string_view m) {
    write(Level::Error, m);
}

}  // namespace engine::log
