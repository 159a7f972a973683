/*
 * Queues synthetic widget input and offers object lookup and creation for tests. The queued
 * lambdas hold refs and check them when they run, not when they are queued, so a widget destroyed
 * or disabled in between is skipped silently.
 */
#include "engine/ui/events/UiTestApi.h"

#include "engine/core/World.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Toggle.h"

namespace engine::ui {

void click(Ref<Button> button) {
    UiSystem::post([button] {
        if (button && button->isInteractable()) button->clickSignal().invoke();
    });
}

void setToggle(Ref<Toggle> toggle, bool on) {
    UiSystem::post([toggle, on] {
        if (toggle && toggle->isInteractable()) toggle->setIsOn(on);
    });
}

void endEdit(Ref<InputField> field, std::string text) {
    UiSystem::post([field, text = std::move(text)] {
        if (!field || !field->isInteractable()) return;
        // Focus comes first so that the text is submitted to a field being edited, as with real
        // typing.
        field->focus();
        field->submitEdit(text);
    });
}

void tapAt(Vec2 p) {
    UiSystem::post([p] { UiSystem::tap(p); });
}

Ref<GameObject> findObject(std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    Ref<GameObject> found;
    World::visitObjects([&](GameObject& go) {
        // Returning true continues the walk. If two roots share the name and the first lacks the
        // rest of the path, the next one is still tried.
        if (go.transform().parentPtr() || go.name() != rootName) return true;
        if (slash == std::string_view::npos) {
            found = go.ref();
        } else if (auto t = go.transform().find(path.substr(slash + 1))) {
            found = t->gameObject().ref();
        }
        return !found;
    });
    return found;
}

Ref<GameObject> createObject(std::string name, Ref<Transform> parent) {
    auto go = GameObject::create(std::move(name), parent);
    // The check avoids a second RectTransform when the new object already has one.
    if (go && !go->getComponent<RectTransform>()) go->addComponent<RectTransform>();
    return go;
}

}  // namespace engine::ui
