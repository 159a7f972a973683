/*
 * Builds two animator controllers in code and registers their factories by resource path. Each
 * Make method creates clips whose keys run from 0 to 1, then puts them as named states on a single
 * layer and picks the entry state. No transitions are set up here.
 */
#include "game/content/ui/PopupAnimations.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"

namespace game::content {

namespace {

using engine::AnimationClip;
using engine::AnimProperty;

// Gives X and Y the same keys, so the scaling stays uniform. Callers add further curves to the
// returned clip.
std::shared_ptr<AnimationClip> scaleClip(const char* name, const char* path, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->curve(path, AnimProperty::ScaleX, {{0.0f, from}, {1.0f, to}}, AnimationClip::Interp::Smooth);
    clip->curve(path, AnimProperty::ScaleY, {{0.0f, from}, {1.0f, to}}, AnimationClip::Interp::Smooth);
    return clip;
}

// Keeps a controller already registered at the path; otherwise hands over the function itself, so
// nothing is built here.
void registerIfAbsent(const char* path, std::shared_ptr<engine::AnimatorController> (*make)()) {
    if (engine::Resources::has<engine::AnimatorController>(path)) return;
    engine::Resources::add<engine::AnimatorController>(path, make);
}

}  // namespace

std::shared_ptr<engine::AnimatorController> PopupAnimations::MakePopupController() {
    auto show = scaleClip("Show", "Window", 0.85f, 1.0f);
    // The empty path addresses the root. Alpha is full at 0.6, before the window stops growing at
    // 1.0.
    show->curve("", AnimProperty::Alpha, {{0.0f, 0.0f}, {0.6f, 1.0f}});
    // Starts at the scale where Show ends, so the window doesn't jump when hiding follows a
    // completed show.
    auto hide = scaleClip("Hide", "Window", 1.0f, 0.9f);
    hide->curve("", AnimProperty::Alpha, {{0.0f, 1.0f}, {1.0f, 0.0f}});

    auto c = std::make_shared<engine::AnimatorController>("Popup");
    auto& base = c->addLayer("Base Layer");
    base.addState("Show", show, ShowSeconds, false);
    base.addState("Hide", hide, HideSeconds, false);
    base.entry = "Show";
    return c;
}

std::shared_ptr<engine::AnimatorController> PopupAnimations::MakeBoxCellController() {
    auto wait = std::make_shared<AnimationClip>("BoxWait@Roop");
    // The first and last keys are both 0 degrees, so the looping wobble repeats without a jump.
    wait->curve("Box", AnimProperty::EulerZ,
                {{0.0f, 0.0f}, {0.25f, 6.0f}, {0.5f, 0.0f}, {0.75f, -6.0f}, {1.0f, 0.0f}},
                AnimationClip::Interp::Smooth);
    auto open = scaleClip("BoxOpen", "Box", 1.0f, 0.0f);
    // Both items grow as the box shrinks to nothing; the clip does not choose between them.
    open->curve("CoinItem", AnimProperty::ScaleX, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    open->curve("CoinItem", AnimProperty::ScaleY, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    open->curve("SkinItem", AnimProperty::ScaleX, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    open->curve("SkinItem", AnimProperty::ScaleY, {{0.0f, 0.0f}, {1.0f, 1.0f}});

    auto c = std::make_shared<engine::AnimatorController>("BoxCell");
    auto& base = c->addLayer("Base Layer");
    // Idle has no clip, so it animates nothing itself.
    base.addState("Idle", nullptr, 1.0, true);
    base.addState("BoxWait@Roop", wait, 1.2, true);
    base.addState("BoxOpen", open, 0.4, false);
    base.entry = "Idle";
    return c;
}

void PopupAnimations::Register() {
    registerIfAbsent(PopupControllerPath, &MakePopupController);
    registerIfAbsent(BoxCellControllerPath, &MakeBoxCellController);
}

}  // namespace game::content
