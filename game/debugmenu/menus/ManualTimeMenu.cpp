/*
 * Shows one plus/minus row per clock unit and stores the chosen time as an offset. Show copies the
 * clock into _now, a press steps _now and passes it to UpdateTime, and UpdateTime turns it into
 * seconds for DebugService. Separately, a per-frame subscription rewrites the row titles from the
 * live clock.
 */
#include "game/debugmenu/menus/ManualTimeMenu.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/rx/FrameStreams.h"
#include "game/debugmenu/DebugService.h"
#include "game/debugmenu/list/DebugChangeValueItem.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/debugmenu/menus/DebugClock.h"

namespace DebugMenu {
namespace {

struct UnitRow {
    const char* label;
    DebugClock::Unit unit;
};
// The order here is the order on screen, and the per-frame update pairs rows[i] with kRows[i], so
// both must keep the same order.
constexpr std::array<UnitRow, 6> kRows = {{
    {"年: ", DebugClock::Unit::Year},
    {"月: ", DebugClock::Unit::Month},
    {"日: ", DebugClock::Unit::Day},
    {"時: ", DebugClock::Unit::Hour},
    {"分: ", DebugClock::Unit::Minute},
    {"秒: ", DebugClock::Unit::Second},
}};

int ValueOf(const QFTimeUtil::Fields& f, DebugClock::Unit unit) {
    switch (unit) {
        case DebugClock::Unit::Year:
            return f.Year;
        case DebugClock::Unit::Month:
            return f.Month;
        case DebugClock::Unit::Day:
            return f.Day;
        case DebugClock::Unit::Hour:
            return f.Hour;
        case DebugClock::Unit::Minute:
            return f.Minute;
        case DebugClock::Unit::Second:
            break;
    }
    // Second breaks out of the switch to this return, which also gives the function a result for a
    // value outside the enum.
    return f.Second;
}

std::string RowTitle(const UnitRow& row, const QFTimeUtil::Fields& clock) {
    return row.label + std::to_string(ValueOf(clock, row.unit));
}

}  // namespace

ManualTimeMenu::ManualTimeMenu() {
    Title = "時刻設定";
}

void ManualTimeMenu::Show() {
    // Read afresh at each opening, so a step starts from the clock and not from an offset stored
    // earlier.
    _now = DebugClock::Now();
    auto view = CreateList();
    if (!view) return;
    const QFTimeUtil::Fields clock = QFTimeUtil::Split(_now);
    std::vector<engine::Ref<DebugChangeValueItem>> rows;
    for (const UnitRow& row : kRows) {
        const DebugClock::Unit unit = row.unit;
        // The callback holds a plain this pointer and changes _now, so the menu must outlive the
        // list it opened.
        rows.push_back(view->AddItem(RowTitle(row, clock), DebugListView::BoolAction([this, unit](bool plus) {
                                         _now = DebugClock::Step(_now, unit, plus ? 1 : -1);
                                         UpdateTime(_now);
                                     })));
    }
    // The subscription keeps its own copy of the row references and is tied to the view, so the
    // updates stop when the list goes.
    engine::rx::everyUpdate()
        .subscribe([rows](int64_t) {
            const QFTimeUtil::Fields now = QFTimeUtil::Split(DebugClock::Now());
            for (size_t i = 0; i < rows.size() && i < kRows.size(); ++i)
                if (rows[i]) rows[i]->SetTitle(RowTitle(kRows[i], now));
        })
        .addTo(*view);
}

void ManualTimeMenu::UpdateTime(QFTimeUtil::DateTime now) {
    DebugService::SetManualDateTime(true, 0);
    // The offset is measured at the press, not at the opening: a list opened at 12:00:00 with plus
    // hour pressed at 12:00:05 stores 3595, not 3600.
    DebugService::SetManualDateTime(true, QFTimeUtil::GetUnixTime(now) - QFTimeUtil::GetNow());
}

}  // namespace DebugMenu
