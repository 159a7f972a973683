#pragma once
// The runner's animation, forwarded to the engine animator of its active body model (the view
// hands over the body's animator whenever the body model changes). Requests without an animator
// are dropped.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterAnimator : public engine::Component {
public:
    engine::Ref<engine::Animator> Animator;

    // Finds the animator on the runner's object or its children.
    void Init();
    // The state on the base layer; a request for the state already playing does not restart it.
    void Play(std::string_view state);
    void Play(std::string_view state, int layer, float normalizedTime);
    void Play(uint32_t stateHash, int layer, float normalizedTime);
    void CrossFade(std::string_view state, float duration);
    void SetFloat(std::string_view name, float value);
    // The weight of layer 1 (the upper body).
    void SetUpperLayerWeight(float weight);
    void SetApplyMotion(bool value);
};
