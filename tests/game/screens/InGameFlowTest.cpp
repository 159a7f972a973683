// The "InGame" scene end to end: home panel, Start, a race, the clear or game-over panel, the
// coins, and the next load of the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "InGameFixture.h"
#include "engine/core/Time.h"
#include "game/base/constants/GlobalEventName.h"
#include "game/base/constants/ParamKey.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/StageManager.h"
#include "game/race/state/BaseState.h"
#include "game/services/progress/SkinService.h"
#include "tools/player/DefaultPlayer.h"

namespace {

using namespace ingame_test;

// Follows whole passes through the scene: load, Start, a race won by the built-in player or lost
// to a rival, the result panel, the payment and the reload. State is read both from the panels and
// from the services behind them, since a clear advances the stage before the coins are paid, and
// the coins are paid before the scene is replaced. The derived fixtures alter the master data
// before start-up and otherwise run the same way. Further tests cover the equipped skin, the
// gauge, and the rules that must have no effect outside the auto-next variant.
class InGameFlowTest : public InGameTest {
protected:
    // Objects of that name in the player's runner.
    static int PartsNamed(const std::string& name) {
        // Walks the whole hierarchy below the player's runner and counts matching names at any
        // depth, leaving out the runner's own object. The lambda is held in a std::function so
        // that it can call itself.
        int n = 0;
        std::function<void(const engine::Transform&)> walk = [&](const engine::Transform& t) {
            for (const auto& child : t.children()) {
                if (child->gameObject().name() == name) ++n;
                walk(*child);
            }
        };
        walk(CharacterManager::I()->GetPlayerPresenter()->transform());
        return n;
    }
    // Where each runner stands along the course.
    static std::vector<float> RunnerZ() {
        // Values come in the order of CharacterList, so two samples can be compared runner by
        // runner as long as the list has not changed; the caller asserts that the sizes are equal.
        std::vector<float> z;
        for (const auto& r : CharacterManager::I()->CharacterList) z.push_back(r->transform().position().z);
        return z;
    }
};

TEST_F(InGameFlowTest, StartRaceWinClearPanelPaysSavesAndLoadsTheNextStage) {
    LoadInGame();
    ASSERT_TRUE(Presenter() && Home());
    EXPECT_EQ(RaceState(), InGameState::Ready);
    EXPECT_TRUE(Home()->gameObject().activeInHierarchy());
    EXPECT_EQ(Home()->_stageLevelText->text(), "Level 1");
    EXPECT_TRUE(QFPopupManager::I()->_wallet->gameObject().activeSelf())
        << "the wallet is up on the home panel";
    EXPECT_FALSE(View()->_stageProgressObj->activeSelf());
    const int coinsBefore = Player().Coin();

    Tap(Home()->_startBtn);
    EXPECT_EQ(RaceState(), InGameState::Playing);
    EXPECT_FALSE(Home()->gameObject().activeSelf());
    EXPECT_TRUE(View()->_stageProgressObj->activeSelf());
    EXPECT_TRUE(Home()->_inGameStageTextObj->activeSelf());
    EXPECT_EQ(Home()->_inGameStageText->text(), "STAGE1");
    EXPECT_TRUE(Home()->_homeReturnBtn->gameObject().activeSelf());
    EXPECT_FALSE(QFPopupManager::I()->_wallet->gameObject().activeSelf()) << "the race hides the wallet";

    // Adds the built-in player, which steers the runner from here on. It comes after the tap on
    // Start, so the race is already Playing.
    engine::GameObject::create("Driver")->addComponent<tools::player::DefaultPlayer>();
    const std::vector<float> start = RunnerZ();
    // 600 frames are 10 s of race; by then each runner, rivals included, must be more than one
    // unit further along.
    Frames(600);
    const std::vector<float> later = RunnerZ();
    ASSERT_EQ(start.size(), later.size());
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_GT(later[i], start[i] + 1.0f) << "runner " << i << " moves";
    EXPECT_GT(View()->_stageProgressGage->fillAmount(), 0.0f) << "the gauge follows the player";

    // Allows 9000 frames, or 150 s, for the built-in player to finish the race.
    ASSERT_TRUE(RunUntil([] { return Clear()->gameObject().activeSelf(); }, 60 * 150)) << "the race is won";
    EXPECT_EQ(Presenter()->BookedResult(), ResultType::Clear);
    EXPECT_EQ(Player().CurrentStageNum(), 2) << "the clear has advanced the stage";
    EXPECT_FALSE(Stage().NowStageDTO.has_value());
    // Read from the panel before the tap, because the reload destroys the panel and the payment,
    // the save and the published result are all checked against this number.
    const int coins = Clear()->_coinCount;
    // The order's 40 coins are multiplied by the goal's rate and cut to a whole number, so a rate
    // of 2.5 would give 100.
    EXPECT_EQ(coins, static_cast<int>(40 * Stage().BonusRate))
        << "stage 1's order pays 40 times the goal's rate";
    EXPECT_EQ(Clear()->_getCoinText->text(), "$" + std::to_string(coins) + " is enough");
    EXPECT_EQ(Player().Coin(), coinsBefore) << "nothing paid before the player leaves";

    auto before = Presenter();
    Tap(Clear()->_nextBtn);
    EXPECT_EQ(Player().Coin(), coinsBefore + coins);
    EXPECT_EQ(SavedCoins(), coinsBefore + coins) << "the coins are saved at once";
    ASSERT_TRUE(WaitForReload(before));
    ASSERT_EQ(told_.size(), 1u);
    // The result names stage 1, the stage that was raced, although the player's current stage is
    // already 2. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(told_[0], (InGameResult{ResultType::Clear, 1, coins}));
    EXPECT_EQ(Home()->_stageLevelText->text(), "Level 2");
    EXPECT_EQ(Stage().NowStageDTO->Id, 2) << "the next scene races stage 2";
    EXPECT_EQ(RaceState(), InGameState::Ready) << "the home panel waits outside the auto-next variant";
}

// Stage 1's rivals enter the goal, so standing still loses.
class LostRaceTest : public InGameFlowTest {
protected:
    // Runs after the tables are read and before StartAll, so the services start with the changed
    // order. The first order is the one stage 1 uses.
    void ChangeMaster() override { remoteGame_.StageOrder.Cache.front().IsNpcEnterGoal = 1; }
};

TEST_F(LostRaceTest, ShowsTheGameOverPanelAndReplaysTheSameStage) {
    LoadInGame();
    const int stageId = Stage().NowStageDTO->Id;
    // Kept as a copy, so the comparison after the reload is with the queue as it stood before the
    // loss.
    const auto queue = Stage().StageQueue();
    Tap(Home()->_startBtn);
    // A rival reaches the goal first, through the race's own goal entry.
    auto& npc = *CharacterManager::I()->GetCharacterPresenterByCharacterId(1)->Model;
    // Puts the rival on the last field and its last gimmick, so that the next field it enters is
    // the goal. The race is lost within that call, before another frame runs.
    npc.SetFieldLevel(StageManager::I()->LastFieldLevel());
    npc.CurrentGimmick = npc.MyGimmickList.back();
    npc.GetState(CharacterStateType::Normal)->EnterNextField();
    ASSERT_EQ(RaceState(), InGameState::Lose);
    EXPECT_FALSE(GameOver()->gameObject().activeSelf()) << "the panel waits for the race's message";
    ASSERT_TRUE(RunUntil([] { return GameOver()->gameObject().activeSelf(); }, 120));
    EXPECT_EQ(RaceState(), InGameState::Lose);
    EXPECT_EQ(Stage().GameOverCount, 1);
    EXPECT_TRUE(Stage().IsLoseNextStageAfterLaunch);
    EXPECT_EQ(GameOver()->_multText->text(), "= x3");
    // Three times the 40 coins that the plain next button pays below.
    EXPECT_EQ(GameOver()->_multCoinText->text(), "120");

    const int coinsBefore = Player().Coin();
    auto before = Presenter();
    Tap(GameOver()->_nextBtn);
    EXPECT_EQ(Player().Coin(), coinsBefore + 40);
    ASSERT_TRUE(WaitForReload(before));
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0], (InGameResult{ResultType::GameOver, 1, 40}));
    EXPECT_EQ(Player().CurrentStageNum(), 1);
    EXPECT_EQ(Stage().NowStageDTO->Id, stageId) << "the same stage again";
    EXPECT_EQ(Stage().StageQueue(), queue) << "a replay draws nothing new";
    EXPECT_EQ(Home()->_stageLevelText->text(), "Level 1");
}

TEST_F(InGameFlowTest, OutsideTheAutoNextVariantTheHomePanelWaitsWhateverTheRulesSay) {
    SetParameter(ParamKey::show_auto_first_home, 1);
    SetParameter(ParamKey::show_auto_win_return_home, 1);
    Stage().IsWinNextStageAfterLaunch = true;
    Stage().ReturnHomeFromInGame = true;
    Stage().ReturnHomeFromSkin = true;
    // The parameters and flags that could start the race by themselves are all set before this
    // load, so a race still in Ready shows that the variant alone keeps them out.
    LoadInGame();
    EXPECT_EQ(RaceState(), InGameState::Ready);
    EXPECT_TRUE(Home()->gameObject().activeSelf());
    EXPECT_TRUE(Stage().IsWinNextStageAfterLaunch && Stage().ReturnHomeFromInGame &&
                Stage().ReturnHomeFromSkin)
        << "no flag is touched";
}

TEST_F(InGameFlowTest, TheNextRaceWearsTheSkinEquippedMeanwhile) {
    LoadInGame();
    const auto skin = Service::Skin()->GetSkinDTO(2);
    ASSERT_TRUE(skin);
    ASSERT_NE(Player().PlayerSkinId(), 2);
    // The skin's part is an instantiated template, whose object carries the template's name with
    // "(Clone)" after it. Counting that name shows whether the runner really wears the skin.
    const std::string head = skin->Name + "(Clone)";
    EXPECT_EQ(PartsNamed(head), 0);
    Player().SetPlayerSkinId(2);  // the skin screen equips it, then reloads the scene
    LoadInGame();
    EXPECT_GT(PartsNamed(head), 0) << "the player's runner wears " << skin->Name;
}

TEST(GaugeTest, TheGaugeTargetsTheFieldsShareOfTheCourseAndIsFullWithoutOne) {
    // The target is the field's index over the number of steps, fields minus one: 2 of 5 gives 2/4
    // = 0.5. With one field or none there is no step to divide by, and the gauge counts as full.
    const struct {
        int field, fields;
        float target;
    } cases[] = {{1, 5, 0.25f}, {2, 5, 0.5f}, {4, 5, 1.0f}, {1, 3, 0.5f}, {0, 1, 1.0f}, {0, 0, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(InGameView::GageTarget(c.field, c.fields), c.target) << c.field << " of " << c.fields;
}

// Stage 7: four fields and the goal.
class FourFieldFlowTest : public InGameFlowTest {
protected:
    void ChangeMaster() override {
        // Turns the start ad off in all orders, so the first start after launch goes to Playing in
        // the tap's own frame and the frame counts that follow are exact.
        for (auto& order : remoteGame_.StageOrder.Cache) order.IsShowStartAds = 0;
    }
};

TEST_F(FourFieldFlowTest, TheGaugeShowsWithTheRaceAndFillsAsThePlayerEntersEachField) {
    Info().CurrentStageNum = 7;
    LoadInGame();
    ASSERT_EQ(StageManager::I()->FieldList.size(), 5u);
    EXPECT_EQ(View()->_stageProgressText->text(), "7");
    EXPECT_FALSE(View()->_stageProgressObj->activeSelf());
    Tap(Home()->_startBtn);
    EXPECT_TRUE(View()->_stageProgressObj->activeSelf());
    auto& player = *CharacterManager::I()->GetPlayerPresenter()->Model;
    for (int field = 1; field <= 4; ++field) {
        // Moves the level by hand instead of racing. Each entry sends the gauge a further quarter
        // along, so each pass begins with the gauge at rest on the previous target.
        player.SetFieldLevel(field);
        Frames(9);
        // 9 of the 18 frames have run. For field 2 the gauge goes from 0.25 to 0.5 and should be
        // near 0.375; it moves about 0.014 a frame, so the tolerance covers roughly two frames.
        EXPECT_NEAR(View()->_stageProgressGage->fillAmount(), (field - 0.5f) * 0.25f, 0.03f)
            << "half-way through";
        Frames(9);
        EXPECT_FLOAT_EQ(View()->_stageProgressGage->fillAmount(), field * 0.25f) << "after 0.3 s";
    }
}

TEST_F(FourFieldFlowTest, WithoutItsFlagTheGaugeStaysHidden) {
    SetParameter(ParamKey::show_ingame_progress, 0);
    Info().CurrentStageNum = 7;
    LoadInGame();
    Tap(Home()->_startBtn);
    CharacterManager::I()->GetPlayerPresenter()->Model->SetFieldLevel(2);
    // Longer than the 18 frames a fill takes, so a gauge that was merely hidden but still moving
    // would have reached 0.5 by the check.
    Frames(20);
    EXPECT_FALSE(View()->_stageProgressObj->activeSelf());
    EXPECT_FLOAT_EQ(View()->_stageProgressGage->fillAmount(), 0.0f);
}

}  // namespace
