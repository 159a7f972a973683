#pragma once
// The runner inside a needle trap: it walks on (at 0.6 of its speed once its body is on the
// needles) and loses a block at once and one more at every contact-stay step of its skin with an
// item while it moves. It leaves when its body (or, off the needles, its skin) leaves the trap;
// from inside it may still enter its own lane gimmick.
#include <memory>

#include "engine/core/Math.h"
#include "game/race/state/BaseState.h"

class CharacterMovement;

class NeedleTrapState : public BaseState {
public:
    NeedleTrapState();
    ~NeedleTrapState() override;

    void Init(const StateArguments& arguments, CharacterStateType type) override;
    void OnStart() override;
    void OnUpdate(engine::Vec2 dir) override;
    void OnEnd() override;

    bool IsHittingPlayer() const { return _isHittingPlayer; }
    bool IsMoving() const { return _isMoving; }

    static constexpr float HitSpeedFactor = 0.6f;

private:
    void SubscribeContacts();
    void PlayMovingAnimation();
    void Move(engine::Vec2 dir);
    void OnSkinStay();

    std::unique_ptr<CharacterMovement> _movement;
    engine::Vec3 _prevPos{0.0f, 0.0f, 0.0f};
    float _snowDistance = 0.0f;
    float _snowReductionDistance = 0.0f;
    bool _isHittingPlayer = false;
    bool _isMoving = false;
};
