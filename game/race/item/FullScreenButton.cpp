/*
 * Makes, arms and removes a full-screen button. Create only instantiates the template, so a caller
 * has to call Initialize to give a click its effect, and Discard to destroy the whole game object.
 */
#include "game/race/item/FullScreenButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/widgets/Button.h"
#include "game/base/resource/QFResource.h"

engine::Ref<FullScreenButton> FullScreenButton::Create() {
    auto copy = engine::instantiate(QFResource::LoadPrefab(TemplatePath));
    auto component = copy ? copy->getComponent<FullScreenButton>() : engine::Ref<FullScreenButton>();
    if (!component) {
        engine::log::warn(std::string("race: no full-screen button from ") +
                          QFResource::FullPath(TemplatePath));
        // A copy without the component would otherwise stay in the scene with nobody holding it.
        if (copy) engine::destroy(copy);
    }
    return component;
}

void FullScreenButton::Initialize(std::function<void()> onClickButton) {
    if (!button) return;
    button->removeAllListeners();
    // The listener owns the callback and whatever it captured.
    button->clickSignal().addListener([onClickButton = std::move(onClickButton)] {
        if (onClickButton) onClickButton();
    });
}

void FullScreenButton::Discard() {
    engine::destroy(gameObject().ref());
}
