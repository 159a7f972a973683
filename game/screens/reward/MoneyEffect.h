#pragma once
// The coin burst: each PlayEffect makes one copy of the coin image under the effect's object at
// the start point, throws it to a random spot around the start (0.5 s, out-quadratic) and then
// flies it to the end point (1 s, in-exponential), where it runs the callback and goes.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Image.h"

class MoneyEffect : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr double ScatterSeconds = 0.5;
    static constexpr double FlySeconds = 1.0;

    // The coin image the copies take their size and look from (kept inactive).
    engine::Ref<engine::Image> _coinImage;
    engine::Ref<engine::Transform> _startUIPos;
    engine::Ref<engine::Transform> _endUIPos;
    // Scatter range around the start, in world units.
    float _minX = -350.0f;
    float _maxX = 350.0f;
    float _minY = -350.0f;
    float _maxY = 350.0f;

    void PlayEffect(Action callBack = {});
    void MoveEffect(engine::Ref<engine::GameObject> effect, Action callBack);
    // Coins in flight.
    int ActiveCount() const;

private:
    engine::Ref<engine::GameObject> CopyCoin();
};
