#pragma once
// The runner's optional ski boards under its feet. No flow creates them, so showing and hiding
// change nothing until Initialize has made them.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

class CharacterSkin : public engine::Component {
public:
    std::shared_ptr<engine::Prefab> _skiBoard;
    engine::Ref<engine::Transform> _footLeft;
    engine::Ref<engine::Transform> _footRight;
    engine::Ref<engine::GameObject> _skiBoardLeft;
    engine::Ref<engine::GameObject> _skiBoardRight;

    void Initialize();
    void ShowSkiBoard();
    void HideSkiBoard();
};
