/*
 * Maps a Direction to a turning axis or to its opposite, through constexpr switches without state.
 */
#pragma once
#include <glm/vec3.hpp>

#include "game/base/constants/Direction.h"

class DirectionExt {
public:
    // Axis to turn about for a quarter turn: +y for Right, -y for Left, zero otherwise.
    static constexpr glm::vec3 ObtainRotate(Direction d) {
        switch (d) {
            case Direction::Right:
                return {0.0f, 1.0f, 0.0f};
            case Direction::Left:
                return {0.0f, -1.0f, 0.0f};
            // Up, Down and None share the zero vector, which cannot be normalised as an axis.
            default:
                return {0.0f, 0.0f, 0.0f};
        }
    }
    static constexpr Direction ObtainReverse(Direction d) {
        switch (d) {
            case Direction::Up:
                return Direction::Down;
            case Direction::Down:
                return Direction::Up;
            case Direction::Right:
                return Direction::Left;
            case Direction::Left:
                return Direction::Right;
            // None, or a number cast from outside the enum, has no opposite and gives None.
            default:
                return Direction::None;
        }
    }
};
