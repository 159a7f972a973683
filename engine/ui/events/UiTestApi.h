#pragma once
// Input for tests (and scripted runs): each call queues its action for the next UI-events phase.
// click, setToggle and endEdit skip hit testing but respect active and interactable at delivery;
// tapAt goes through hit testing like a real press and release at that point.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Toggle;
class InputField;
}  // namespace engine

namespace engine::ui {

void click(Ref<Button> button);
void setToggle(Ref<Toggle> toggle, bool on);
void endEdit(Ref<InputField> field, std::string text);
void tapAt(Vec2 screenPoint);

// An object by path from a root object: "Canvas/Popup/YesButton" (the first segment names a
// root in any loaded scene; the rest goes through Transform::find). Empty when nothing matches.
Ref<GameObject> findObject(std::string_view path);
template <class T>
Ref<T> find(std::string_view path) {
    auto go = findObject(path);
    return go ? go->getComponent<T>() : Ref<T>();
}

// A new object with a RectTransform, under `parent` (for builders).
Ref<GameObject> createObject(std::string name, Ref<Transform> parent = {});

}  // namespace engine::ui
