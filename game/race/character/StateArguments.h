#pragma once
// What every runner state and item effect is handed at set-up, as a copy: the runner's model and
// the handles of its controller, navigation agent, animator and view.
#include <memory>

#include "engine/core/Ref.h"

namespace engine {
class CharacterController;
class NavAgent;
}  // namespace engine

class CharacterModel;
class CharacterAnimator;
class CharacterView;

struct StateArguments {
    StateArguments() = default;
    StateArguments(std::shared_ptr<CharacterModel> model, engine::Ref<engine::CharacterController> controller,
                   engine::Ref<CharacterAnimator> animator, engine::Ref<CharacterView> view,
                   engine::Ref<engine::NavAgent> agent)
        : Model(std::move(model)), Controller(controller), Agent(agent), Animator(animator), View(view) {}

    std::shared_ptr<CharacterModel> Model;
    engine::Ref<engine::CharacterController> Controller;
    engine::Ref<engine::NavAgent> Agent;
    engine::Ref<CharacterAnimator> Animator;
    engine::Ref<CharacterView> View;
};
