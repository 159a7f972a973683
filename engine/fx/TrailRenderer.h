#pragma once
// A ribbon behind a moving object, as state for the renderer: the world positions it passed, each
// with the scaled time it was recorded, oldest first; the ribbon runs from them to the object's
// current position.
//
// - Recorded in the Animation phase (frameOrder::Trails, after animators and particles) on the
//   scaled clock: while emitting, a point is added when the object has moved minVertexDistance
//   from the last one; points older than `time` seconds are dropped, emitting or not.
// - clear() drops every point. Deactivation clears too, so a pooled object reused elsewhere does
//   not draw a streak from where it was.
#include <deque>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/Material.h"

namespace engine {

class TrailRenderer : public Component {
public:
    struct Point {
        Vec3 position{0.0f};
        double time = 0;
    };

    TrailRenderer();
    ~TrailRenderer() override;

    bool emitting = true;
    float time = 5;  // lifetime of a point, seconds
    float startWidth = 1, endWidth = 0;
    Vec4 startColor{1.0f}, endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    std::shared_ptr<Material> material;

    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }
    // Width at u along the ribbon: 0 at the object, 1 at the oldest end.
    float widthAt(float u) const;

    // Every live one (active and enabled), in creation order: what the windowed renderer draws.
    static void forEachLive(const std::function<void(const TrailRenderer&)>& fn);
    // Engine-internal: one step of every live trail.
    static void stepAll();

protected:
    void onDisable() override { clear(); }

private:
    void step();
    std::deque<Point> points_;
};

}  // namespace engine
