/*
 * Adds a single row whose press calls testCrash on the app platform straight away, with no
 * confirmation step in between.
 */
#include "game/debugmenu/menus/Crashlytics.h"

#include "game/debugmenu/list/DebugListView.h"
#include "platform/sdk/appplatform/AppPlatform.h"

namespace DebugMenu {

Crashlytics::Crashlytics() {
    Title = "Firebase Crashlytics";
}

void Crashlytics::Show() {
    auto view = CreateList();
    if (!view) return;
    view->AddItem("テストクラッシュを送信する",
                  DebugListView::Action([] { platform::sdk::appPlatform().testCrash(); }));
}

}  // namespace DebugMenu
