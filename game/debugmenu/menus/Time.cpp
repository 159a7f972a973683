/*
 * Shows the running game clock and leads to the manual setting. The clock row is titled once at
 * creation and then again on each frame by a subscription, while the rows below it switch manual
 * mode off or open the manual menu.
 */
#include "game/debugmenu/menus/Time.h"

#include "engine/core/GameObject.h"
#include "engine/rx/FrameStreams.h"
#include "game/debugmenu/DebugService.h"
#include "game/debugmenu/list/DebugItem.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/debugmenu/menus/DebugClock.h"
#include "game/debugmenu/menus/ManualTimeMenu.h"

namespace DebugMenu {

Time::Time() {
    Title = "時刻設定";
}

void Time::Show() {
    auto view = CreateList();
    if (!view) return;
    using L = DebugListView;
    // Only the rows of this menu change the setting, and each closes the list: read it once.
    const ColorEnum color = DebugService::IsManualDateTime() ? ColorEnum::Green : ColorEnum::White;
    auto clock = view->AddItem("設定時刻: " + DebugClock::Format(DebugClock::Now()), L::Action{});
    if (clock) {
        // Set again at once to add the colour, which AddItem does not take.
        clock->SetTitle("設定時刻: " + DebugClock::Format(DebugClock::Now()), color);
        engine::Ref<DebugItem> row = clock;
        engine::rx::everyUpdate()
            .subscribe([row, color](int64_t) {
                if (row) row->SetTitle("設定時刻: " + DebugClock::Format(DebugClock::Now()), color);
            })
            .addTo(*clock);
    }
    view->AddItem("サーバー時刻と同期", L::Action([] { DebugService::SetManualDateTime(false, 0); }));
    // AddItem runs its callback before closing the list, so the manual list is opened while this
    // one is still there.
    view->AddItem("手動設定", L::Action([this] {
                      if (_manualTimeMenu) _manualTimeMenu->Show();
                  }));
}

}  // namespace DebugMenu
