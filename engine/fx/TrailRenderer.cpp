/*
 * Keeps a queue of timed positions for each trail. A frame hook, added when the shared list is
 * first used, runs stepAll(), and step() drops expired points from the front before it may append
 * the current position at the back.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/core/ComponentList.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

ComponentList<TrailRenderer>& trails() {
    static ComponentList<TrailRenderer> list;
    static const HookId hook =
        addFrameHook(Phase::Animation, frameOrder::Trails, [] { TrailRenderer::stepAll(); });
    (void)hook;
    return list;
}

}  // namespace

TrailRenderer::TrailRenderer() {
    trails().add(this);
}

TrailRenderer::~TrailRenderer() {
    if (ComponentList<TrailRenderer>::alive()) trails().remove(this);
}

float TrailRenderer::widthAt(float u) const {
    return lerp(startWidth, endWidth, clamp01(u));
}

void TrailRenderer::step() {
    const double now = Time::time();
    // Points are appended in time order, so the scan can end at the first one still young enough.
    while (!points_.empty() && now - points_.front().time >= static_cast<double>(time) - 1e-6)
        points_.pop_front();
    if (!emitting) return;
    const Vec3 p = transform().position();
    // Distance counts from the last recorded point, so slow movement adds up: at a spacing of 0.1,
    // moves of 0.04 along a line record on the third.
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back(Point{p, now});
}

void TrailRenderer::forEachLive(const std::function<void(const TrailRenderer&)>& fn) {
    trails().forEachLive([&fn](TrailRenderer& t) { fn(t); });
}

void TrailRenderer::stepAll() {
    trails().forEachLive([](TrailRenderer& t) { t.step(); });
}

}  // namespace engine
