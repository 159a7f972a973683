#pragma once
// The race as a whole: its state, each state's entry action, the result published on the message
// broker 1 s after Win ("Clear") or Lose ("GameOver"), and the stage order being played.
//
// A race has one result: after the first Win or Lose, a later Win or Lose changes the state but
// runs no result action and publishes nothing.
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Property.h"
#include "game/base/QFSingletonComponent.h"
#include "game/data/master/stage/StageOrderDTO.h"
#include "game/race/manager/InGameState.h"

namespace engine {
class VirtualJoystick;
}

class InGameManager : public QFSingletonComponent<InGameManager> {
public:
    engine::Property<InGameState> CurrentInGameState{InGameState::Ready};
    engine::Ref<engine::VirtualJoystick> _joyStick;

    // Before any runner exists: the runner models read the order.
    void SetCurrentStageOrder(const StageOrderDTO& order);
    const StageOrderDTO* Order() const { return _order ? &*_order : nullptr; }
    // Sets the state (its subscribers run when it changed), then runs the state's entry action,
    // also when the state did not change.
    void SetInGameState(InGameState state);
    bool IsPlaying() const { return CurrentInGameState.value() == InGameState::Playing; }
    // A result (Win or Lose) has been decided in this race.
    bool IsResultDecided() const { return _resultDecided; }

private:
    void StartAction();
    void ClearAction();
    void LoseAction();
    void GoalGimmickAction();
    // The result message on the broker 1 s from now, unless the manager goes first.
    void PublishLater(std::string_view topic);

    std::optional<StageOrderDTO> _order;
    bool _resultDecided = false;
    engine::Disposable _resultTimer;
};
