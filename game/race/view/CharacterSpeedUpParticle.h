#pragma once
// The speed-up particle around the runner's body: while it plays it follows the body's size
// every frame (shape radius half the body's height scale, placed at the body's height and half
// that scale ahead of where the template put it, in the runner's own space).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/CancelSource.h"

namespace engine {
class ParticleSystem;
}

class CharacterSpeedUpParticle : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _speedUpParticle;

    void PlaySpeedUpParticle(engine::Ref<engine::Transform> skinTransform);
    void StopSpeedUpParticle();
    bool IsActive() const { return _isActive; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    engine::CancelSource _cancellationToken;
    bool _isActive = false;
    float _defaultParticlePositionZ = 0.0f;
};
