#pragma once
// Runner against runner, on the trigger under the view's SkinRoot: when two runners in Normal
// meet, the one with fewer blocks falls; equal counts change nothing. Both runners receive the
// contact; the first handled decides, since the fallen runner is no longer in Normal.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterModel;
class CharacterPresenter;

class CharacterCollider : public engine::Component {
public:
    void Init(const std::shared_ptr<CharacterModel>& model);
    void Attack(engine::Ref<CharacterPresenter> enemy);

private:
    std::shared_ptr<CharacterModel> _model;
};
