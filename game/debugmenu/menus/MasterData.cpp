/*
 * Shows which master data is in use and offers one reload row per environment. The two information
 * rows are kept as members so that their titles can be rewritten from the player service, while
 * the reload rows pass their environment to DownloadMasterData, which stores the settings and
 * restarts from the loading scene.
 */
#include "game/debugmenu/menus/MasterData.h"

#include <array>
#include <string>

#include "engine/core/Scenes.h"
#include "game/base/constants/GlobalMasterEnv.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/debugmenu/DebugService.h"
#include "game/debugmenu/list/DebugItem.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"

namespace DebugMenu {
namespace {

using E = GlobalMasterEnv;
// The rows appear in this order, so a new environment needs only an entry here.
constexpr std::array<std::string_view, 18> kEnvs = {
    E::Dev,   E::TestA, E::TestB, E::TestC, E::TestD, E::TestE, E::TestF, E::TestG, E::TestH,
    E::TestI, E::TestJ, E::TestK, E::TestL, E::TestM, E::TestN, E::TestO, E::Stg,   E::Prd,
};

}  // namespace

MasterData::MasterData() {
    Title = "マスタ";
}

void MasterData::ShowMasterEnv() {
    auto player = Service::Player();
    // Without a player service the label is shown with nothing after it; the version row shows 0
    // in that case.
    if (_masterEnv) _masterEnv->SetTitle("マスタ環境: " + (player ? player->MasterEnv() : std::string()));
}

void MasterData::ShowMasterVer() {
    auto player = Service::Player();
    if (_masterVer)
        _masterVer->SetTitle("マスタバージョン: " + std::to_string(player ? player->GameVersion() : 0));
}

void MasterData::Show() {
    auto view = CreateList();
    if (!view) return;
    using L = DebugListView;
    // The row must be stored before ShowMasterEnv runs, because that call writes the full title
    // through _masterEnv.
    _masterEnv = view->AddItem("マスタ環境:", L::Action([this] { ShowMasterEnv(); }));
    ShowMasterEnv();
    _masterVer = view->AddItem("マスタバージョン:", L::Action([this] { ShowMasterVer(); }));
    ShowMasterVer();
    for (const std::string_view env : kEnvs) {
        // Capturing the view by value is enough: it comes from a constexpr table, whose text has
        // static storage and outlives the list.
        view->AddItem(std::string(env) + "マスタを読み込む",
                      L::Action([this, env] { DownloadMasterData(env); }));
    }
}

void MasterData::DownloadMasterData(std::string_view env) {
    // Both settings are stored before the reboot and the scene load, so they are in place when
    // start-up begins. The scene is loaded even when there is no game manager to reboot.
    DebugService::SetMasterEnv(env);
    DebugService::SetIsForceUpdateMaster(true);
    if (auto gm = QFGameManager::I()) gm->Reboot();
    engine::Scenes::load(std::string(GlobalSceneName::Loading));
}

}  // namespace DebugMenu
