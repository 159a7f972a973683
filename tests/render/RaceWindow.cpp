/*
 * Runs a race session in a window and reads its drawn frames back by world position. `startRace`
 * makes the session and the folder that `capture` relies on, so it comes first. The lookups
 * project through the main camera as it stands when they are called, not as it stood at the shot,
 * so they belong right after the capture, before another step. Colours are compared with their
 * brightness divided out, which lets a shaded face still match its material.
 */
#include "RaceWindow.h"

#include <algorithm>
#include <utility>

#include "WindowedTest.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/StageManager.h"
#include "game/race/view/CharacterView.h"

namespace rendertest {

using engine::Vec3;
using engine::Vec4;

// (0.2, 0.1, 0.05) and (0.8, 0.4, 0.2) both give (1, 0.5, 0.25). The 1e-4 floor keeps black from
// dividing by zero.
Vec3 chroma(Vec4 c) {
    const float m = std::max({c.r, c.g, c.b, 1e-4f});
    return Vec3(c) / m;
}

bool neutral(Vec4 c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // The darkness test comes first, so black never reaches the division. (0.9, 0.7, 0.7) gives
    // 0.22 and is neutral; (0.9, 0.7, 0.6) gives 0.33 and is not.
    return hi < 0.05f || (hi - lo) / hi < 0.3f;
}

bool showsOwnHue(Vec4 pixel, Vec4 own, const std::vector<Vec4>& others) {
    if (neutral(pixel)) return false;
    const float mine = glm::length(chroma(pixel) - chroma(own));
    // Entries with `own`'s chroma are skipped, so callers may pass the full list of owners, `own`
    // included.
    for (const Vec4& o : others)
        if (chroma(o) != chroma(own) && glm::length(chroma(pixel) - chroma(o)) < mine) return false;
    // The cap decides alone when `others` is empty: for pure red, (0.8, 0.16, 0.16) lies 0.28 away
    // and passes.
    return mine < 0.35f;
}

Vec4 colourOf(const engine::MeshRenderer& r) {
    const auto m = r.sharedMaterial(0);
    return m ? m->color : Vec4(0.0f);
}

void RaceWindowTest::TearDown() {
    // The session ends before its folder goes; the error code keeps a failed removal from
    // throwing.
    session_.reset();
    std::error_code ec;
    if (!tmp_.empty()) std::filesystem::remove_all(tmp_, ec);
}

void RaceWindowTest::startRace(int stage) {
    ASSERT_TRUE(useFixtureDisplay()) << "the render fixture's Xvfb is not running";
    tmp_ = makeTempFolder("voltkin-race-render");
    ASSERT_FALSE(tmp_.empty());
    tools::racesim::RaceOptions o;
    o.stageId = stage;
    o.source = std::filesystem::path(VOLTKIN_SOURCE_DIR) / "assets/master";
    o.windowed = true;
    // The same race whatever the machine's load: a frame that took long does not leap ahead.
    o.fixedFrameSeconds = 1.0 / 60;
    // An automatic interstitial would hold the race until a click closes its screen.
    o.ads = false;
    // Past the end of the longest stage the built-in player runs.
    o.frames = 30000;
    // At 1/60 s each, 30000 frames make 500 seconds of race.
    session_ = std::make_unique<tools::racesim::RaceSession>(o, nullptr);
    ASSERT_TRUE(session_->Build()) << session_->Error();
    engine::App::setTargetFrameRate(1000);
    session_->Start();
    // Stopping after these steps also catches particles that began during them.
    for (int i = 0; i < 3; ++i) session_->Step();
    stopEffects();
}

void RaceWindowTest::stopEffects(bool hold) {
    for (auto& go :
         {StageManager::I()->_stageRoot->gameObject().ref(), CharacterManager::I()->gameObject().ref()})
        for (auto& ps : go->getComponentsInChildren<engine::ParticleSystem>(true)) ps->stop(true);
    for (auto& runner : CharacterManager::I()->CharacterList)
        for (auto& ps : runner->gameObject().getComponentsInChildren<engine::ParticleSystem>(true)) {
            ps->stop(true);
            if (hold) ps->gameObject().setActive(false);
        }
}

std::shared_ptr<engine::Texture> RaceWindowTest::capture(const std::string& name) {
    return captureFrame(session_->App(), tmp_, name);
}

std::optional<engine::Vec2> screenPointOf(const engine::Texture& shot, Vec3 world, float margin) {
    auto cam = engine::Camera::main();
    if (!cam) return {};
    // A point behind the camera could still project to plausible coordinates, so depth is checked
    // first.
    if (glm::dot(world - cam->transform().position(), cam->transform().forward()) < 0.5f) return {};
    const Vec3 s = cam->worldToScreenPoint(world);
    // With a shot 450 wide and margin 4, x may run from 4 to 445.
    if (s.x < margin || s.y < margin || s.x > static_cast<float>(shot.width()) - 1.0f - margin ||
        s.y > static_cast<float>(shot.height()) - 1.0f - margin)
        return {};
    return engine::Vec2(s.x, s.y);
}

RunnerSeen runnerSeenIn(const engine::Texture& shot, const CharacterPresenter& runner) {
    RunnerSeen seen;
    auto view = runner.gameObject().getComponent<CharacterView>();
    if (!view) return seen;
    for (const auto& r : view->bodyRenderers) {
        if (!r || !r->isActiveAndEnabled()) continue;
        // The margin of 4 keeps the two-pixel probes below inside the shot.
        const auto s = screenPointOf(shot, r->transform().position(), 4.0f);
        if (!s) continue;
        ++seen.onScreen;
        // The part's middle or next to it: a small part's middle may be its lit top, near white.
        const int x = static_cast<int>(s->x), y = static_cast<int>(s->y);
        bool shown = false;
        for (auto [dx, dy] : {std::pair{0, 0}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}})
            shown = shown || showsOwnHue(shot.pixel(x + dx, y + dy), colourOf(*r), {});
        if (shown) ++seen.inHue;
    }
    return seen;
}

std::optional<engine::Vec2> RaceWindowTest::screenPoint(const engine::Texture& shot, Vec3 world,
                                                        float margin) const {
    return screenPointOf(shot, world, margin);
}

std::optional<Vec4> RaceWindowTest::at(const engine::Texture& shot, Vec3 world) const {
    const auto s = screenPoint(shot, world);
    if (!s) return {};
    return shot.pixel(static_cast<int>(s->x), static_cast<int>(s->y));
}

RaceWindowTest::Seen RaceWindowTest::runnerSeen(const engine::Texture& shot,
                                                const CharacterPresenter& runner) const {
    return runnerSeenIn(shot, runner);
}

}  // namespace rendertest
