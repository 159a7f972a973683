#pragma once
// The game clock as the time menus show it, and their calendar steps.
#include <string>

#include "game/base/time/QFTimeUtil.h"

namespace DebugMenu {

class DebugClock {
public:
    enum class Unit { Year, Month, Day, Hour, Minute, Second };

    // The game clock now (QFTimeUtil::GetNow as a date and time).
    static QFTimeUtil::DateTime Now();
    // "yyyy/MM/dd HH:mm:ss".
    static std::string Format(QFTimeUtil::DateTime t);
    // t moved by `count` units. Years and months keep the day where the new month has it, else
    // take the month's last day; the other units are fixed lengths. A step past the years 1 to
    // 9999 leaves t as it is.
    static QFTimeUtil::DateTime Step(QFTimeUtil::DateTime t, Unit unit, int count);
};

}  // namespace DebugMenu
