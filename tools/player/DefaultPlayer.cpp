/*
 * Steers the runner once a frame by setting the joystick override, with x sideways and y along
 * world z. update() passes the player's model to Steer, which fetches the presenter again for the
 * position. Between frames only the field level and its start time are kept, to measure how long
 * the runner has been on one field.
 */
#include "tools/player/DefaultPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/base/constants/GlobalParameter.h"
#include "game/race/block/Block.h"
#include "game/race/block/BlockManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/machine/MachineNeeds.h"
#include "game/race/manager/CharacterManager.h"

namespace tools::player {

namespace {
engine::Vec2 Toward(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec2 d(to.x - from.x, to.z - from.z);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Closer than a thousandth of a unit the division would blow up or give NaN, so the answer is
    // straight ahead.
    return length < 1e-3f ? engine::Vec2(0.0f, 1.0f) : d / length;
}
}  // namespace

engine::Vec2 DefaultPlayer::Steer(const CharacterModel& player) {
    if (player.CurrentStateType.value() != CharacterStateType::Normal) return {0.0f, 1.0f};
    const int level = player.FieldLevel.value();
    // A new level restarts the patience clock, so each field gets its full PatienceSeconds.
    if (level != fieldLevel_) {
        fieldLevel_ = level;
        fieldSince_ = engine::Time::time();
    }
    auto gimmick = player.CurrentGimmick;
    if (!gimmick || !gimmick->StartTransform) return {0.0f, 1.0f};
    auto characters = CharacterManager::I();
    auto presenter = characters ? characters->GetPlayerPresenter() : engine::Ref<CharacterPresenter>();
    if (!presenter) return {0.0f, 0.0f};
    const engine::Vec3 at = presenter->transform().position();
    const int need = game::race::BlocksToPass(*gimmick);
    // The carrying limit caps the goal: need 10 with Margin 2 asks for 12, but a limit of 11 makes
    // 11 enough. A need of 0 adds no margin, so the runner goes straight to the machine.
    const bool enough =
        player.BlockCount.value() >= std::min(need + (need > 0 ? Margin : 0), player.LimitBlockCount);
    const bool impatient = engine::Time::time() - fieldSince_ > PatienceSeconds;
    if (enough || impatient) return Toward(at, gimmick->StartTransform->position());

    auto blocks = BlockManager::I();
    float best = 1e30f;
    // The machine's start stays the target when no block qualifies.
    engine::Vec3 target = gimmick->StartTransform->position();
    if (blocks) {
        for (const auto& b : blocks->FieldBlocks(level, false)) {
            if (!b || b->IsUsed.value()) continue;
            if (b->CharacterID != 0 && b->CharacterID != GlobalParameter::NoneCharacterID) continue;
            const engine::Vec3 p = b->transform().position();
            const float d = glm::dot(p - at, p - at);
            if (d < best) {
                best = d;
                target = p;
            }
        }
    }
    return Toward(at, target);
}

void DefaultPlayer::update() {
    auto characters = CharacterManager::I();
    auto player = characters ? characters->GetPlayerPresenter() : engine::Ref<CharacterPresenter>();
    if (!player || !player->Model) return;
    engine::Input::setJoystickOverride(Steer(*player->Model));
}

}  // namespace tools::player
