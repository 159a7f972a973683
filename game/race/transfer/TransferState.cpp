/*
 * Gives each ride a numbered visit with its own lifetime, and helpers to aim at the next field,
 * jump there and move the runner. A derived state calls BeginVisit first in OnStart, binds its
 * tweens to VisitLifetime and passes the number to its coroutine.
 */
#include "game/race/transfer/TransferState.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"

void TransferState::OnEnd() {
    BaseState::OnEnd();
    if (_visitSource) _visitSource->end();
    _visitSource.reset();
}

int TransferState::BeginVisit() {
    if (_visitSource) _visitSource->end();
    _visitSource = std::make_unique<engine::LifetimeSource>();
    // A new number per visit makes a coroutine left from an earlier ride fail InVisit even when
    // the same state is running again.
    return ++_visit;
}

engine::Lifetime TransferState::VisitLifetime() const {
    if (_visitSource) return _visitSource->lifetime();
    // No visit running: a lifetime that has already ended, so nothing bound to it runs.
    engine::LifetimeSource ended;
    return ended.lifetime();
}

std::optional<engine::Vec3> TransferState::NextFieldPoint(float x, float dz) const {
    auto stage = StageManager::I();
    const int next = _model->FieldLevel.value() + 1;
    // With 5 fields, a runner on level 4 gets no point, because index 5 is past the end.
    if (!stage || next < 0 || next >= static_cast<int>(stage->FieldList.size())) return std::nullopt;
    const auto& field = stage->FieldList[static_cast<size_t>(next)];
    if (!field) return std::nullopt;
    const engine::Vec3 at = field->transform().position();
    return engine::Vec3(x, at.y, at.z + dz);
}

void TransferState::JumpToNextField(engine::tw::Sequence jump) {
    auto self = engine::ref(*this);
    const int visit = _visit;
    CompleteSequence = jump;
    CompleteSequence
        .appendCallback([self, visit] {
            if (self && self->InVisit(visit)) self->EnterNextField();
        })
        .play();
}

void TransferState::MoveRunner(engine::Vec3 delta) {
    if (_controller && _controller->enabled()) {
        _controller->move(delta);
        return;
    }
    transform().setPosition(transform().position() + delta);
}
