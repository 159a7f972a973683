#pragma once
// Templates of the race by resource path, with the fallbacks the race relies on:
// - a template that is not registered falls back to the registered default of its kind, with one
//   log line naming both paths (empty only when the default is missing too);
// - a named child that a template lacks is reported once and its action skipped by the caller.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game::race {

enum class TemplateKind {
    Field,
    GoalField,
    Gimmick,
    AfterGimmick,
    GoalGimmick,
    Weather,
    Effect,
    Item,
    Prefab,
    Character
};

class RaceResources {
public:
    static std::string_view DefaultPath(TemplateKind kind);
    static std::shared_ptr<engine::Prefab> LoadTemplate(TemplateKind kind, std::string_view path);

    // The child at the '/'-separated name path, or empty with a log line naming the object.
    static engine::Ref<engine::Transform> Child(const engine::Transform& root, std::string_view path);
};

}  // namespace game::race
