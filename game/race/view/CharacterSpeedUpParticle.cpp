/*
 * Ties a particle system to the runner's body while the speed-up lasts. Play starts a per-frame
 * subscription that copies the skin's height scale and position into the particle; Stop or
 * destruction cancels the token, which disposes that subscription. The z offset saved at awake
 * must be in place before the first Play.
 */
#include "game/race/view/CharacterSpeedUpParticle.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/Subject.h"

void CharacterSpeedUpParticle::awake() {
    // The offset of the template, in the runner's space (the runner moves along the course).
    _defaultParticlePositionZ = transform().localPosition().z;
}

void CharacterSpeedUpParticle::PlaySpeedUpParticle(engine::Ref<engine::Transform> skinTransform) {
    _cancellationToken = engine::CancelSource();
    _isActive = true;
    if (_speedUpParticle) _speedUpParticle->play();
    auto token = _cancellationToken.token();
    auto follow = std::make_shared<engine::Disposable>();
    *follow = engine::rx::everyUpdate().subscribe([this, skinTransform, token](int64_t) {
        if (token.cancelled() || !_isActive || !skinTransform) return;
        // A height scale of 2 gives radius 1 and a z one unit beyond the saved offset.
        const float k = skinTransform->localScale().y;
        if (_speedUpParticle) _speedUpParticle->shape().setRadius(k / 2.0f);
        const engine::Vec3 p = transform().localPosition();
        transform().setLocalPosition(
            {p.x, skinTransform->localPosition().y, k / 2.0f + _defaultParticlePositionZ});
    });
    token.onCancel([follow] { follow->dispose(); });
}

void CharacterSpeedUpParticle::StopSpeedUpParticle() {
    _cancellationToken.cancel();
    _isActive = false;
    if (_speedUpParticle) _speedUpParticle->stop();
}

void CharacterSpeedUpParticle::onDestroy() {
    _cancellationToken.cancel();
}
