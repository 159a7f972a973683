/*
 * Builds a list whose rows call the ad service by hand. The callbacks look up Service::Ad() when a
 * row is pressed, not when the list is built, and a press without a service does nothing.
 */
#include "game/debugmenu/menus/Ad.h"

#include "game/debugmenu/DebugService.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/services/ads/AdService.h"
#include "game/services/manager/Service.h"

namespace DebugMenu {

Ad::Ad() {
    Title = "広告";
}

void Ad::Show() {
    auto view = CreateList();
    if (!view) return;
    using L = DebugListView;
    view->AddItem("ヘッダーバナーの表示・非表示", L::BoolAction([](bool) {}), true);
    view->AddItem("フッターバナーを表示・非表示", L::BoolAction([](bool on) {
                      auto ad = Service::Ad();
                      if (!ad) return;
                      if (on)
                          ad->ShowBannerBottom(nullptr);
                      else
                          ad->HideBannerBottom();
                  }),
                  true);
    view->AddItem("インステ広告を表示する", L::Action([] {
                      if (auto ad = Service::Ad()) ad->ShowFullScreenAd(AdService::Action{});
                  }));
    // Null is passed for all three arguments, so this row supplies no code of its own to run
    // around the ad.
    view->AddItem("動画リワード広告を表示する", L::Action([] {
                      if (auto ad = Service::Ad()) ad->ShowRewardVideoAd(nullptr, nullptr, nullptr);
                  }));
    view->AddItem("AppOpenAd広告を表示する", L::Action([] {
                      if (auto ad = Service::Ad()) ad->ShowAppOpenAd();
                  }));
    // The switch starts from the stored flag, so a press stores the opposite of what was set when
    // the list opened.
    view->AddItem("広告のデバックモード(表示しない)",
                  L::BoolAction([](bool on) { DebugService::SetIsDebugRemoveAdMode(on); }),
                  DebugService::IsDebugRemoveAdMode());
}

}  // namespace DebugMenu
