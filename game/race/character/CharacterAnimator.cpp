/*
 * Each request goes straight to the held animator, which is tested anew on each call because it
 * may be empty or replaced between calls. Init fills it from the object tree, and until then
 * requests leave no trace. Names come in as string views and are copied into std::string for the
 * engine call.
 */
#include "game/race/character/CharacterAnimator.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

void CharacterAnimator::Init() {
    Animator = gameObject().getComponentInChildren<engine::Animator>();
}

void CharacterAnimator::Play(std::string_view state) {
    if (Animator) Animator->play(std::string(state), 0);
}

void CharacterAnimator::Play(std::string_view state, int layer, float normalizedTime) {
    if (Animator) Animator->play(std::string(state), layer, normalizedTime);
}

// The engine call used here takes a name, so the hash is resolved by hashing each state name of
// the layer until one matches. An unknown hash or a layer outside the controller's list leaves the
// animation as it is.
void CharacterAnimator::Play(uint32_t stateHash, int layer, float normalizedTime) {
    if (!Animator || !Animator->controller()) return;
    const auto& layers = Animator->controller()->layers();
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return;
    for (const auto& s : layers[static_cast<size_t>(layer)].states) {
        if (engine::Animator::stringToHash(s.name) == stateHash) {
            Animator->play(s.name, layer, normalizedTime);
            return;
        }
    }
}

void CharacterAnimator::CrossFade(std::string_view state, float duration) {
    if (Animator) Animator->crossFade(std::string(state), duration, 0);
}

void CharacterAnimator::SetFloat(std::string_view name, float value) {
    if (Animator) Animator->setFloat(std::string(name), value);
}

void CharacterAnimator::SetUpperLayerWeight(float weight) {
    // Layers count from 0, so index 1 exists only with at least two layers.
    if (Animator && Animator->layerCount() > 1) Animator->setLayerWeight(1, weight);
}

void CharacterAnimator::SetApplyMotion(bool value) {
    if (Animator) Animator->applyRootMotion = value;
}
