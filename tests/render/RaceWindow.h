#pragma once
// A race as drawn: racesim's session in a window on the render fixture's Xvfb, its stage built by
// the in-game scene's race half, and what the tests of its look share: where a world point is
// drawn, and whether a pixel shows a colour by its hue (shading scales a colour; a lit face that
// saturates keeps its hue near enough).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"
#include "tools/racesim/RaceSim.h"

namespace engine {
class MeshRenderer;
}
class CharacterPresenter;

namespace rendertest {

// The colour's hue and saturation, its brightest channel scaled to 1.
engine::Vec3 chroma(engine::Vec4 c);
// Black, or a grey without a hue to speak of.
bool neutral(engine::Vec4 c);
// Whether `pixel` is, of `own`, the `others` and the greys, nearest to `own` by hue.
bool showsOwnHue(engine::Vec4 pixel, engine::Vec4 own, const std::vector<engine::Vec4>& others);
// The colour of a renderer's first material.
engine::Vec4 colourOf(const engine::MeshRenderer& r);

// Where the main camera draws `world` (pixels from the bottom-left), when it is in front of the
// camera and at least `margin` pixels inside the frame.
std::optional<engine::Vec2> screenPointOf(const engine::Texture& shot, engine::Vec3 world,
                                          float margin = 2.0f);
// How many of the runner's shown body parts are drawn in their own hue (at their middle or a
// pixel or two from it), of those on screen.
struct RunnerSeen {
    int onScreen = 0, inHue = 0;
};
RunnerSeen runnerSeenIn(const engine::Texture& shot, const CharacterPresenter& runner);

class RaceWindowTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Builds stage `stage` in a window and starts the race (the built-in player drives it);
    // failures are fatal. Its particles are stopped: their dots would cover what is checked.
    void startRace(int stage);
    // The particle systems under the stage and the runners, stopped; `hold` keeps the runners'
    // bursts off for the rest of the race (the race plays them again at every block change).
    void stopEffects(bool hold = false);

    tools::racesim::RaceSession& session() { return *session_; }
    // The next frame as drawn; row 0 at the bottom, as screen coordinates are.
    std::shared_ptr<engine::Texture> capture(const std::string& name);
    std::optional<engine::Vec2> screenPoint(const engine::Texture& shot, engine::Vec3 world,
                                            float margin = 2.0f) const;
    std::optional<engine::Vec4> at(const engine::Texture& shot, engine::Vec3 world) const;
    using Seen = RunnerSeen;
    Seen runnerSeen(const engine::Texture& shot, const CharacterPresenter& runner) const;

    std::filesystem::path tmp_;
    std::unique_ptr<tools::racesim::RaceSession> session_;
};

}  // namespace rendertest
