/*
 * Picks the steering source once, from IsPlayer at Init, and reads it on demand; a missing source
 * gives a zero vector, which NormalState treats as standing still.
 */
#include "game/race/steering/CharacterInput.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/VirtualJoystick.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/steering/NpcInput.h"

void CharacterInput::Init(const std::shared_ptr<CharacterModel>& model) {
    _isPlayer = model->IsPlayer;
    if (_isPlayer) {
        if (auto manager = InGameManager::I()) _joystick = manager->_joyStick;
        return;
    }
    _npcInput = gameObject().addComponent<NpcInput>();
    _npcInput->Init(model);
}

engine::Vec2 CharacterInput::GetInput() const {
    if (!_isPlayer) return _npcInput ? _npcInput->GetDirection() : engine::Vec2(0.0f, 0.0f);
    if (!_joystick) return {0.0f, 0.0f};
    const engine::Vec2 d = _joystick->direction();
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A NaN or infinite deflection would leave the heading NaN for the rest of the race.
    if (!std::isfinite(length) || length <= 1e-5f) return {0.0f, 0.0f};
    // A deflection of (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8): half a push steers like a
    // full one.
    return d / length;
}
