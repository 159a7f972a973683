/*
 * Plays an input script into the running game. Load reads the file into events and named taps
 * without installing anything, so a bad script can end the run early; Install then takes the
 * result over. Events go to the engine's input in one piece, while taps wait in a sorted list that
 * a frame hook works through, because a name can only be resolved once its object exists.
 */
#include "app/ScriptedInput.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tools/player/UiTargets.h"

namespace app {

tools::player::InputFileLoad ScriptedInput::Load(const std::string& path, std::optional<int64_t> lastFrame) {
    tools::player::InputRules rules;
    rules.namedTaps = true;
    // Without --frames the rules keep their default limit.
    if (lastFrame) {
        rules.lastFrame = *lastFrame;
        rules.lastFrameName = "the last frame of --frames";
    }
    return tools::player::LoadInputScript(path, rules);
}

void ScriptedInput::Install(tools::player::InputFileLoad script) {
    // Moves the events out of the loaded script; the taps are a separate member and are still
    // usable below.
    if (script.script) engine::Input::setScript(std::move(*script.script));
    if (script.taps.empty()) return;
    // In frame order, a frame's taps in the file's order.
    std::stable_sort(script.taps.begin(), script.taps.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    // List and position are shared pointers, so copies of the hook share one position, and the
    // lambda can advance it without being mutable.
    auto taps = std::make_shared<std::vector<tools::player::NamedTap>>(std::move(script.taps));
    auto next = std::make_shared<size_t>(0);
    engine::addFrameHook(engine::Phase::Begin, engine::frameOrder::CommandLineInput, [taps, next] {
        const int64_t frame = engine::Time::frame();
        // Relies on the sorting above. With taps at frames 10, 10 and 25, frame 10 handles two and
        // stops at the third, which waits for 25. Using <= also picks up a tap whose frame has
        // already passed. The position moves on whether or not the tap succeeded, so a missed one
        // is not tried again.
        for (; *next < taps->size() && (*taps)[*next].frame <= frame; ++*next) {
            const auto& tap = (*taps)[*next];
            if (tools::player::TapCentre(tools::player::FindTappable(tap.name))) continue;
            std::fprintf(
                stderr,
                "voltkin: %s: frame %lld: no active, interactable UI object named \"%s\"; tap skipped\n",
                tap.where.c_str(), static_cast<long long>(tap.frame), tap.name.c_str());
            std::fflush(stderr);
        }
    });
}

}  // namespace app
