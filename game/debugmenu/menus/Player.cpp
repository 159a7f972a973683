/*
 * Edits the saved player profile and restarts the race to match. Direct edits go through
 * EditPlayerInfo, which changes the row and saves it; the next-stage row asks the player service
 * instead. The rows that change the stage first update the number, then reset the current stage,
 * and load the scene last, so that the scene starts from the new values.
 */
#include "game/debugmenu/menus/Player.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Scenes.h"
#include "game/base/Singleton.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/data/model/DBModel.h"
#include "game/data/player/PlayerInfoDTO.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

namespace DebugMenu {
namespace {

// The stage service counts stages from 1.
int StageFrom(int64_t number) {
    // Clamping keeps the result a valid stage: going back from stage 1 gives 0, which becomes 1.
    // The 64-bit parameter lets callers subtract without overflowing an int.
    return static_cast<int>(std::clamp<int64_t>(number, 1, std::numeric_limits<int>::max()));
}

// The change is applied in place to the stored row and then saved. With no profile row, change is
// not called and nothing is saved.
void EditPlayerInfo(const std::function<void(PlayerInfoDTO&)>& change) {
    auto& info = Singleton<DBModel>::I().Player.PlayerInfo;
    PlayerInfoDTO* row = info.Value();
    if (!row) return;
    change(*row);
    info.SaveAll();
}

void ResetNowStage() {
    if (auto stage = Service::Stage()) stage->ResetNowStage();
}

}  // namespace

Player::Player() {
    Title = "プレイヤー情報";
}

void Player::Show() {
    auto view = CreateList();
    if (!view) return;
    using L = DebugListView;
    // The number is widened before 1 is taken off, and StageFrom then keeps it at 1 or above.
    view->AddItem("前のステージに移動", L::Action([] {
                      EditPlayerInfo([](PlayerInfoDTO& r) {
                          r.CurrentStageNum = StageFrom(static_cast<int64_t>(r.CurrentStageNum) - 1);
                      });
                      ResetNowStage();
                      engine::Scenes::reloadActive();
                  }));
    // Reloads without touching the profile or resetting the current stage, unlike the rows around
    // it.
    view->AddItem("リトライ", L::Action([] { engine::Scenes::reloadActive(); }));
    view->AddItem("次のステージに移動", L::Action([] {
                      if (auto player = Service::Player()) player->InCreaseCurrentStageNum();
                      ResetNowStage();
                      engine::Scenes::reloadActive();
                  }));
    // The typed number is added to the balance and does not replace it: 100 coins and an entry of
    // 50 give 150, and an entry of -30 gives 70. The sum is taken in 64 bits and held to the int
    // range, so a huge entry stops at the limit and does not wrap.
    view->AddItem("所持コイン数の変更", L::IntAction([](int amount) {
                      EditPlayerInfo([amount](PlayerInfoDTO& r) {
                          const int64_t sum = static_cast<int64_t>(r.Coin) + amount;
                          r.Coin = static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(),
                                                                        std::numeric_limits<int>::max()));
                      });
                  }));
    view->AddItem("現在のステージの変更", L::IntAction([](int number) {
                      EditPlayerInfo([number](PlayerInfoDTO& r) { r.CurrentStageNum = StageFrom(number); });
                      ResetNowStage();
                      // Loads the race scene by name, so the row also starts the stage from
                      // another scene, where a reload would only repeat that scene.
                      engine::Scenes::load(std::string(GlobalSceneName::InGame));
                  }));
}

}  // namespace DebugMenu
