#pragma once
// Fades and gates a subtree: alpha multiplies what its graphics draw; interactable false makes
// its widgets refuse clicks (they still block); blocksRaycasts false removes the subtree from hit
// testing. Groups nest: alphas multiply and any refusing group wins, unless ignoreParentGroups.
#include "engine/anim/AlphaTarget.h"
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component, public AlphaTarget {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float animatedAlpha() const override { return alpha; }
    void setAnimatedAlpha(float a) override { alpha = a; }

    // Effective values over the enabled groups on `go` and its ancestors.
    static float alphaAt(const GameObject& go);
    static bool interactableAt(const GameObject& go);
    static bool blocksRaycastsAt(const GameObject& go);
};

}  // namespace engine
