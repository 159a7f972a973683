/*
 * Leads the three kinds of request through play(), which records each call and stores it with the
 * current frame number.
 */
#include "platform/sdk/haptics/Haptics.h"

#include "engine/core/Time.h"
#include "platform/sdk/KeepNewest.h"
#include "platform/sdk/Recorder.h"

namespace platform::sdk {

void Haptics::selection() {
    play("selection", 0);
}
void Haptics::vibrate(int milliseconds) {
    play("vibrate", milliseconds);
}
void Haptics::rumble(int milliseconds) {
    play("rumble", milliseconds);
}

void Haptics::play(const char* kind, int milliseconds) {
    nlohmann::json args = nlohmann::json::object();
    // Compared as string_view, since == on two char pointers would compare addresses, not text. A
    // selection is recorded without a duration.
    if (std::string_view(kind) != "selection") args["ms"] = milliseconds;
    recordCall(std::string("haptics.") + kind, std::move(args));
    keepNewest(requests_, Request{engine::Time::frame(), kind, milliseconds});
}

Haptics& haptics() {
    static Haptics instance;
    return instance;
}

}  // namespace platform::sdk
