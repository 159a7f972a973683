// The master-data rows restart the start-up through the real "Loading" scene.
#include <vector>

#include "RealScenesFixture.h"
#include "game/debugmenu/DebugService.h"
#include "game/screens/ingame/InGamePresenter.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

namespace {

class RestartTest : public RealScenesFixture {};

TEST_F(RestartTest, AMasterRowRebootsTheGameManagerAndTheStartUpRunsAgainUpToTheRace) {
    Launch();
    auto gm = QFGameManager::I();
    ASSERT_TRUE(gm && gm->IsInitialized());
    auto presenter = DebugMenu::DebugPresenter::I();
    ASSERT_TRUE(presenter) << "the debug canvas came with Loading and stayed for InGame";
    ASSERT_EQ(Loads("Loading"), 1);
    const auto* player = Service::Player().get();
    const auto* stage = Service::Stage().get();
    const auto* param = Service::Param().get();

    UseRow(MasterMenu, "stgマスタを読み込む");
    // The reboot itself: the manager's flags, and "Loading" loads at the end of the frame.
    EXPECT_EQ(Loads("Loading"), 2);
    EXPECT_EQ(DebugMenu::DebugService::MasterEnv(), "stg");
    EXPECT_TRUE(DebugMenu::DebugService::IsForceUpdateMaster());

    // The start-up runs again with the same game manager and presenter and reaches the race.
    ASSERT_TRUE(RunUntil([&] { return Loads("InGame") == 2; }));
    app_->step();
    EXPECT_TRUE(engine::World::findFirstActive<InGamePresenter>()) << "the race scene itself";
    EXPECT_EQ(QFGameManager::I(), gm);
    EXPECT_TRUE(gm->IsInitialized());
    EXPECT_TRUE(gm->HasMasterCashe());
    EXPECT_FALSE(gm->IsReboot());
    EXPECT_NE(Service::Player().get(), player);
    EXPECT_NE(Service::Stage().get(), stage);
    EXPECT_NE(Service::Param().get(), param);
    EXPECT_EQ(DebugMenu::DebugPresenter::I(), presenter);
    EXPECT_EQ(engine::World::findAll<DebugMenu::DebugPresenter>().size(), 1u);
    // The chosen environment was only stored: the start-up kept its own.
    EXPECT_EQ(Service::Player()->MasterEnv(), "prd");

    // The menu still works in the new race scene.
    UseRow(PlayerMenu, "リトライ");
    EXPECT_EQ(Loads("InGame"), 3);
}

}  // namespace
