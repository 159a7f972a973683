/*
 * Names the states a race passes through and turns each into text.
 */
#pragma once
// The race state.
#include <string_view>

enum class InGameState { Ready = 0, Playing = 1, Win = 2, Lose = 3, GoalGimmick = 4 };

constexpr std::string_view ToString(InGameState s) {
    switch (s) {
        case InGameState::Ready:
            return "Ready";
        case InGameState::Playing:
            return "Playing";
        case InGameState::Win:
            return "Win";
        case InGameState::Lose:
            return "Lose";
        case InGameState::GoalGimmick:
            return "GoalGimmick";
    }
    // Reached when the value matches no enumerator, such as 7 cast to InGameState.
    return "?";
}
