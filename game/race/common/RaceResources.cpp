/*
 * Finds race templates and their children, and turns a miss into a log line plus a substitute or
 * an empty result. LoadTemplate takes its substitute from DefaultPath; Child has none, so its
 * caller must test the result.
 */
#include "game/race/common/RaceResources.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game::race {

std::string_view RaceResources::DefaultPath(TemplateKind kind) {
    switch (kind) {
        case TemplateKind::Field:
            return "Fields/FieldMedium";
        case TemplateKind::GoalField:
            return "Fields/Goal";
        case TemplateKind::Gimmick:
            return "Gimmicks/BridgeOnly";
        case TemplateKind::AfterGimmick:
            return "AfterGimmicks/SlopeJump";
        case TemplateKind::GoalGimmick:
            return "GoalGimmicks/NormalGoal";
        case TemplateKind::Weather:
            return "Prefabs/Weather/Rain";
        case TemplateKind::Effect:
            return "Effects/Default";
        case TemplateKind::Item:
            return "Item/SpeedUpItem";
        case TemplateKind::Prefab:
            return "Prefabs/Default";
        case TemplateKind::Character:
            return "Characters/NPC";
    }
    // Reached only by a value outside the enumerators; each named kind has a path.
    return {};
}

std::shared_ptr<engine::Prefab> RaceResources::LoadTemplate(TemplateKind kind, std::string_view path) {
    if (auto prefab = engine::Resources::load<engine::Prefab>(path)) return prefab;
    const std::string_view fallback = DefaultPath(kind);
    engine::log::warn("race: template " + std::string(path) + " missing; using " + std::string(fallback));
    // The default is tried once, and its result is returned unchecked, so callers must still
    // handle an empty pointer. A missing item path, for instance, yields the template at
    // Item/SpeedUpItem.
    return engine::Resources::load<engine::Prefab>(fallback);
}

engine::Ref<engine::Transform> RaceResources::Child(const engine::Transform& root, std::string_view path) {
    auto child = root.find(path);
    // The line is logged on each failing call, so a lookup repeated every frame would repeat it
    // too.
    if (!child)
        engine::log::warn("race: " + root.gameObject().name() + " has no child " + std::string(path) +
                          "; its action is skipped");
    return child;
}

}  // namespace game::race
