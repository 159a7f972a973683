/*
 * Holds the tag text that trigger contacts are compared with; NormalState uses Start, Item and
 * Block to choose its reaction to a contact.
 */
#pragma once
// Trigger tags the race compares.
#include <string_view>

class InGameTagName {
public:
    static constexpr std::string_view Start = "Start";
    static constexpr std::string_view End = "End";
    static constexpr std::string_view CarryBall = "CarryBall";
    static constexpr std::string_view Character = "Character";
    static constexpr std::string_view Item = "Item";
    static constexpr std::string_view Block = "Block";
    static constexpr std::string_view Field = "Field";
};
