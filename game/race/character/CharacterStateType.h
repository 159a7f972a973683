/*
 * Gives runner states their keys and their names for the log. The model files each state object
 * under one of these values and looks it up again when a change is requested, so a value works
 * only after a state has been registered for it. ToString serves the model's error lines, where a
 * refused change or a double registration is reported by name.
 */
#pragma once
// The kinds of runner state. The values 3, 4, 7, 8, 9, 11 and 12 are named but have no state
// class: no flow asks for them, and asking fails like any unregistered type.
#include <string_view>

// The numbers are written out, so adding or moving an entry does not shift the others. A new entry
// needs a registered state before SetState accepts it, and its own case in ToString to be readable
// in the log.
enum class CharacterStateType {
    // Also the model's starting value, which is why entering Ready during set-up raises no change.
    Ready = 0,
    Normal = 1,
    FallDown = 2,
    Bridge = 3,
    SkateWater = 4,
    Gondora = 5,
    Goal = 6,
    Stair = 7,
    SkateMagma = 8,
    SkiJump = 9,
    GoalNormal = 10,
    CircusMagma = 11,
    Slope = 12,
    Trolley = 13,
    ShortCut = 14,
    NeedleTrap = 15,
    Void = 16,
    Drill = 17,
    Elevator = 18,
    Mowing = 19,
    CarSlope = 20,
    Ship = 21,
    Motorcycle = 22,
    BridgeOnly = 23,
    SlopeJump = 24,
    Trampoline = 25,
};

// The views point at string literals, so they stay valid for the whole run and can be kept without
// copying. The switch has no default branch, which lets a compiler warn when an enumerator has no
// case.
constexpr std::string_view ToString(CharacterStateType t) {
    switch (t) {
        case CharacterStateType::Ready:
            return "Ready";
        case CharacterStateType::Normal:
            return "Normal";
        case CharacterStateType::FallDown:
            return "FallDown";
        case CharacterStateType::Bridge:
            return "Bridge";
        case CharacterStateType::SkateWater:
            return "SkateWater";
        case CharacterStateType::Gondora:
            return "Gondora";
        case CharacterStateType::Goal:
            return "Goal";
        case CharacterStateType::Stair:
            return "Stair";
        case CharacterStateType::SkateMagma:
            return "SkateMagma";
        case CharacterStateType::SkiJump:
            return "SkiJump";
        case CharacterStateType::GoalNormal:
            return "GoalNormal";
        case CharacterStateType::CircusMagma:
            return "CircusMagma";
        case CharacterStateType::Slope:
            return "Slope";
        case CharacterStateType::Trolley:
            return "Trolley";
        case CharacterStateType::ShortCut:
            return "ShortCut";
        case CharacterStateType::NeedleTrap:
            return "NeedleTrap";
        case CharacterStateType::Void:
            return "Void";
        case CharacterStateType::Drill:
            return "Drill";
        case CharacterStateType::Elevator:
            return "Elevator";
        case CharacterStateType::Mowing:
            return "Mowing";
        case CharacterStateType::CarSlope:
            return "CarSlope";
        case CharacterStateType::Ship:
            return "Ship";
        case CharacterStateType::Motorcycle:
            return "Motorcycle";
        case CharacterStateType::BridgeOnly:
            return "BridgeOnly";
        case CharacterStateType::SlopeJump:
            return "SlopeJump";
        case CharacterStateType::Trampoline:
            return "Trampoline";
    }
    // Reached only by a number outside the enumerators, such as 26 cast to this type.
    return "?";
}
