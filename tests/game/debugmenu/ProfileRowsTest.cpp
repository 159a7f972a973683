// The player rows on the real start-up's database: what they change is there at the next launch.
#include <string>

#include "RealScenesFixture.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

namespace {

class ProfileRowsTest : public RealScenesFixture {};

TEST_F(ProfileRowsTest, CoinsAndTheStageNumberChangedByTheRowsAreSavedForTheNextLaunch) {
    Launch();
    const int start = Service::Player()->Coin();
    NumberRow(PlayerMenu, "所持コイン数の変更", std::to_string(200 - start));
    ASSERT_EQ(Service::Player()->Coin(), 200);
    NumberRow(PlayerMenu, "所持コイン数の変更", "-500");
    EXPECT_EQ(Service::Player()->Coin(), -300);

    NumberRow(PlayerMenu, "現在のステージの変更", "6");
    ASSERT_TRUE(RunUntil([&] { return Loads("InGame") == 2; }, 5));
    EXPECT_EQ(Service::Player()->CurrentStageNum(), 6);
    EXPECT_FALSE(Service::Stage()->NowStageDTO.has_value());
    UseRow(PlayerMenu, "前のステージに移動");
    ASSERT_TRUE(RunUntil([&] { return Loads("InGame") == 3; }, 5));
    EXPECT_EQ(Service::Player()->CurrentStageNum(), 5);

    // A new run reads them back from the database.
    Launch(data_);
    EXPECT_EQ(Service::Player()->Coin(), -300);
    EXPECT_EQ(Service::Player()->CurrentStageNum(), 5);
}

}  // namespace
