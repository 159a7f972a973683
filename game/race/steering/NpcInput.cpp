/*
 * Steers an NPC by keeping one destination point and turning it into a unit direction on request.
 * Init draws a wander point and a block threshold, and each return to the Normal state draws both
 * again. The per-frame update then keeps the wander point or replaces it with the gimmick's start.
 * Init must run first, because the other methods use the model it stores.
 */
#include "game/race/steering/NpcInput.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/rx/FrameStreams.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/Field.h"

namespace {
// Falls back to field 0 when the manager, the player or its model is missing, so the NPC's lead is
// then its own field level.
int PlayerFieldLevel() {
    auto characters = CharacterManager::I();
    auto player = characters ? characters->GetPlayerPresenter() : engine::Ref<CharacterPresenter>();
    return player && player->Model ? player->Model->FieldLevel.value() : 0;
}
}  // namespace

void NpcInput::Init(const std::shared_ptr<CharacterModel>& model) {
    _model = model;
    if (model->NpcDto) _npcDto = *model->NpcDto;
    ChooseWanderPoint();
    DrawGimmickBlockLevel();
    // The current value is skipped because the two draws above already cover it.
    _model->CurrentStateType
        .subscribeSkipCurrent([this](const CharacterStateType& type) {
            if (type != CharacterStateType::Normal) return;
            ChooseWanderPoint();
            DrawGimmickBlockLevel();
        })
        .addTo(*this);
    engine::rx::everyUpdate().subscribe([this](int64_t) { UpdateDestination(); }).addTo(*this);
}

void NpcInput::ChooseWanderPoint() {
    const engine::Vec3 p =
        _model->CurrentField ? _model->CurrentField->GetRandomPosition() : transform().position();
    _destination = {p.x, transform().position().y, p.z};
}

void NpcInput::DrawGimmickBlockLevel() {
    _moveToGimmickBlockLevel = engine::Random::stream("npc.ai").rangeInt(_npcDto.ResearchMinBlockCount,
                                                                         _npcDto.ResearchMaxBlockCount);
}

void NpcInput::UpdateDestination() {
    const int limit = _model->NpcDto ? _model->NpcDto->NextGimmickMoveLimit : _npcDto.NextGimmickMoveLimit;
    // With a limit of 2, an NPC on field 3 counts as ahead while the player is on field 1 or
    // lower.
    const bool ahead = _model->FieldLevel.value() - PlayerFieldLevel() >= limit;
    auto gimmick = _model->CurrentGimmick;
    if (ahead || _model->BlockCount.value() < _moveToGimmickBlockLevel || !gimmick ||
        !gimmick->StartTransform) {
        const engine::Vec3 d = _destination - transform().position();
        // The distance is squared, so a new point is drawn within about 0.71 units of the old one.
        if (glm::dot(d, d) <= 0.5f) ChooseWanderPoint();
        return;
    }
    _destination = gimmick->StartTransform->position();
}

engine::Vec2 NpcInput::GetDirection() const {
    switch (_model->CurrentStateType.value()) {
        case CharacterStateType::Normal: {
            const engine::Vec3 p = transform().position();
            const engine::Vec2 d(_destination.x - p.x, _destination.z - p.z);
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            // The length guard avoids dividing by zero when the NPC stands on its destination.
            return length <= 1e-5f ? engine::Vec2(0.0f, 0.0f) : d / length;
        }
        case CharacterStateType::Gondora:
            return {0.0f, 1.0f};
        default:
            return _model->BlockCount.value() > 0 ? engine::Vec2(0.0f, 1.0f) : engine::Vec2(0.0f, -1.0f);
    }
}
