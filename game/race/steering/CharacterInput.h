#pragma once
// The runner's steering vector each frame: the joystick for the player (any deflection above
// 1e-5 counts as full, normalised), NpcInput for an NPC.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class VirtualJoystick;
}
class CharacterModel;
class NpcInput;

class CharacterInput : public engine::Component {
public:
    void Init(const std::shared_ptr<CharacterModel>& model);
    engine::Vec2 GetInput() const;

    bool _isPlayer = false;
    engine::Ref<engine::VirtualJoystick> _joystick;
    engine::Ref<NpcInput> _npcInput;
};
