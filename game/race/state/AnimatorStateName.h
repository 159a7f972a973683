/*
 * Gives the animator's state names and its one float parameter as compile-time text, so that
 * runner states such as NormalState and FallDownState pass constants to Play instead of retyped
 * strings.
 */
#pragma once
// Animation states of the runner's controller (every state played must be in the asset), and
// its float parameter.
#include <string_view>

class AnimatorStateName {
public:
    static constexpr std::string_view Idle = "Idle";
    static constexpr std::string_view Run = "Run";
    // BaseState::GetSkateAnimStateName builds the numbered skate names as text and does not use
    // these constants, so a value changed here has to be changed there too.
    static constexpr std::string_view Skate1 = "Skate1";
    static constexpr std::string_view Skate2 = "Skate2";
    static constexpr std::string_view Skate3 = "Skate3";
    static constexpr std::string_view Skate4 = "Skate4";
    static constexpr std::string_view Push = "Push";
    static constexpr std::string_view FallDown = "FallDown";
    static constexpr std::string_view Gondora = "Gondora";
    static constexpr std::string_view Goal = "Goal";
    static constexpr std::string_view SkiJump1 = "SkiJump1";
    static constexpr std::string_view SkiJump2 = "SkiJump2";
    static constexpr std::string_view Kick = "Kick";
    static constexpr std::string_view Circus = "Circus";
    // NormalState plays this in place of Run while the runner is sped up; it is separate from the
    // numbered skate states.
    static constexpr std::string_view Skate = "Skate";
    static constexpr std::string_view NeedleDamage = "NeedleDamage";
    static constexpr std::string_view Jump = "Jump";
    static constexpr std::string_view Panic = "Panic";
    static constexpr std::string_view Stumble = "Stumble";
    static constexpr std::string_view Sloop = "Sloop";
    static constexpr std::string_view Landing = "Landing";
};

class AnimatorParameterName {
public:
    static constexpr std::string_view PanicSpeed = "PanicSpeed";
};
