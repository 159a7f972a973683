/*
 * Translates a gimmick kind into the runner state that plays it, or into an empty optional. Two
 * overloads serve lane gimmicks and transfers, and the enum type of the argument picks between
 * them. Callers have to test the optional before using it.
 */
#pragma once
// Which runner state a lane gimmick or a transfer puts its runner in. Kinds without a class
// give none: a runner touching their "Start" trigger keeps its state.
#include <optional>

#include "game/race/character/CharacterStateType.h"
#include "game/race/gimmick/GimmickType.h"

// Both enums count from 0, so a kind must not be passed on as a plain number: value 3 is
// SkateMagma, without a state, in one and SlopeJump, with a state, in the other.
class GimmickStateTable {
public:
    static constexpr std::optional<CharacterStateType> StateOf(GimmickType type) {
        switch (type) {
            case GimmickType::Drill:
                return CharacterStateType::Drill;
            case GimmickType::Elevator:
                return CharacterStateType::Elevator;
            case GimmickType::Mowing:
                return CharacterStateType::Mowing;
            case GimmickType::CarSlope:
                return CharacterStateType::CarSlope;
            case GimmickType::Ship:
                return CharacterStateType::Ship;
            case GimmickType::Motorcycle:
                return CharacterStateType::Motorcycle;
            case GimmickType::BridgeOnly:
                return CharacterStateType::BridgeOnly;
            // Lane kinds 0 to 5 end here. A new kind does too until it gets its own case.
            default:
                return std::nullopt;
        }
    }
    static constexpr std::optional<CharacterStateType> StateOf(AfterGimmickType type) {
        switch (type) {
            case AfterGimmickType::Gondora:
                return CharacterStateType::Gondora;
            case AfterGimmickType::Trolley:
                return CharacterStateType::Trolley;
            case AfterGimmickType::SlopeJump:
                return CharacterStateType::SlopeJump;
            case AfterGimmickType::Trampoline:
                return CharacterStateType::Trampoline;
            // Of the listed transfers only SkiJump ends here.
            default:
                return std::nullopt;
        }
    }
};
