// The runner model and presenter: the state switch and its order, block counting, speeds, field
// levels, and a runner's set-up in a built race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/core/GameObject.h"
#include "game/race/item/speedup/SpeedUpItemEffect.h"
#include "game/race/state/BaseState.h"
#include "platform/sdk/haptics/Haptics.h"
#include "support/TestApp.h"

namespace {

// A state that writes its start and end to a shared log, and may switch onward from its start.
struct SpyState : BaseState {
    // Shared by all spies of a test, so the order of entries across states can be compared. It
    // must be set before the first start or end, as both write through it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::optional<CharacterStateType> onStartSwitchTo;
    void OnStart() override {
        log->push_back("start " + name);
        // Runs after the start is logged and while the outer SetState is still under way, which
        // makes the switch nested.
        if (onStartSwitchTo) _model->SetState(*onStartSwitchTo);
    }
    void OnEnd() override { log->push_back("end " + name); }
    // Gives the spy its model by hand, since no race set-up runs here.
    void Bind(std::shared_ptr<CharacterModel> m) { _model = std::move(m); }
};

// Wires a presenter, a model and four spy states by hand, without a stage or a race, so that the
// log shows nothing but the switch itself.
class StateSwitchTest : public TestApp {
protected:
    void SetUp() override {
        TestApp::SetUp();
        auto go = engine::GameObject::create("Runner");
        presenter_ = go->addComponent<CharacterPresenter>();
        presenter_->Model = model_ = std::make_shared<CharacterModel>();
        // Only these four types are registered; the others, such as Stair, serve as unknown types.
        for (auto [type, name] : {std::pair{CharacterStateType::Ready, "Ready"},
                                  {CharacterStateType::Normal, "Normal"},
                                  {CharacterStateType::FallDown, "FallDown"},
                                  {CharacterStateType::Void, "Void"}}) {
            auto s = go->addComponent<SpyState>();
            s->log = &log_;
            s->name = name;
            s->Bind(model_);
            model_->AddState(type, s);
            spies_[type] = s;
        }
        // Before Bind, setting the state does not run its start, so the start is called by hand.
        // Bind then comes last and does not start the state again: the log holds a single "start
        // Ready". Binding earlier would change that count.
        model_->SetState(CharacterStateType::Ready);
        model_->CurrentState->OnStart();
        presenter_->Bind();
    }
    void TearDown() override {
        // The model is released while the App still exists, before the base class tears it down.
        model_->Release();
        TestApp::TearDown();
    }

    std::vector<std::string> log_;
    std::shared_ptr<CharacterModel> model_;
    engine::Ref<CharacterPresenter> presenter_;
    std::map<CharacterStateType, engine::Ref<SpyState>> spies_;
};

TEST_F(StateSwitchTest, AFreshRunnerStartsReadyOnceAndTheFirstSwitchEndsItThenStartsNormal) {
    EXPECT_EQ(log_, (std::vector<std::string>{"start Ready"}));
    EXPECT_FALSE(model_->PreviousState);
    model_->SetState(CharacterStateType::Normal);
    EXPECT_EQ(log_, (std::vector<std::string>{"start Ready", "end Ready", "start Normal"}));
    // The first switch is also the first time there is a previous state; until then it is empty.
    EXPECT_EQ(model_->PreviousState, engine::Ref<BaseState>(spies_[CharacterStateType::Ready]));
    EXPECT_EQ(model_->CurrentStateType.value(), CharacterStateType::Normal);
}

TEST_F(StateSwitchTest, TheSameTypeAgainRunsNeitherEndNorStartButPointsPreviousAtTheCurrent) {
    model_->SetState(CharacterStateType::Normal);
    // Clears the entries of the first switch, so that anything logged below comes from the
    // repeated one.
    log_.clear();
    model_->SetState(CharacterStateType::Normal);
    EXPECT_TRUE(log_.empty());
    // Previous no longer points at Ready: the repeated call moved it on to Normal although no
    // state ended.
    EXPECT_EQ(model_->PreviousState, model_->CurrentState);
}

TEST_F(StateSwitchTest, ASwitchFromInsideAStartRunsNestedBeforeTheOuterReturns) {
    spies_[CharacterStateType::Void]->onStartSwitchTo = CharacterStateType::Normal;
    model_->SetState(CharacterStateType::Void);
    // The inner switch ends Void before Normal starts, all inside the one SetState(Void) call.
    // When the outer switch resumes it must not put Void back, so the type stays Normal.
    EXPECT_EQ(log_, (std::vector<std::string>{"start Ready", "end Ready", "start Void", "end Void",
                                              "start Normal"}));
    EXPECT_EQ(model_->CurrentStateType.value(), CharacterStateType::Normal);
}

TEST_F(StateSwitchTest, AnUnregisteredTypeChangesNothing) {
    model_->SetState(CharacterStateType::Stair);
    EXPECT_EQ(model_->CurrentStateType.value(), CharacterStateType::Ready);
    // The single entry is "start Ready" from the set-up, so the current state was not ended
    // either.
    EXPECT_EQ(log_.size(), 1u);
}

TEST(CharacterModelCounts, LimitsAndUnclampedSets) {
    CharacterModel m;
    m.LimitBlockCount = 3;
    // Five increases against a limit of 3 stop at 3.
    for (int i = 0; i < 5; ++i) m.IncreaseBlockCount();
    EXPECT_EQ(m.BlockCount.value(), 3);
    m.SetBlockCount(30);  // a boost or warp may go above the limit
    EXPECT_EQ(m.BlockCount.value(), 30);
    m.ResetBlockCount();
    // Decreasing at 0 stays at 0, so the count cannot turn negative.
    m.DecreaseBlockCount();
    EXPECT_EQ(m.BlockCount.value(), 0);
    // Fills up to the limit, here from 0 to 3.
    m.SetMaxBlockCount();
    EXPECT_EQ(m.BlockCount.value(), 3);
}

TEST(CharacterModelCounts, FieldLevelSubscribersSeeThePreviousLevel) {
    CharacterModel m;
    m.SetFieldLevel(1);
    // No level has this value, so the check below also proves that the subscriber ran.
    int seenPrev = -1;
    auto sub = m.FieldLevel.subscribeSkipCurrent([&](const int&) { seenPrev = m.PrevFieldLevel; });
    // PrevFieldLevel must be stored before FieldLevel notifies: going from 1 to 2, the subscriber
    // reads 1. In the other order it would still see the level before that.
    m.SetFieldLevel(2);
    EXPECT_EQ(seenPrev, 1);
}

class RunnerSetUpTest : public RaceFixture {};

TEST_F(RunnerSetUpTest, EveryRunnerHasItsNineteenStatesItsEffectsAndWaitsInReady) {
    BuildStage(3);
    // Id 0 is the player and 1 to 3 are the stage's NPCs; all of them get the same states and
    // effects.
    for (int id = 0; id <= 3; ++id) {
        auto& m = ModelOf(id);
        SCOPED_TRACE(id);
        // These totals are exact, so adding or removing a state or an item effect means changing
        // them too.
        EXPECT_EQ(m._stateDic.size(), 19u);
        EXPECT_EQ(m._itemDic.size(), 4u);
        EXPECT_EQ(m.CurrentStateType.value(), CharacterStateType::Ready);
        EXPECT_EQ(m.CurrentState, m.GetState(CharacterStateType::Ready));
        EXPECT_FALSE(m.PreviousState);
        // Each runner has its own gimmick for each content row of the stage, and starts at the
        // first.
        EXPECT_EQ(m.MyGimmickList.size(), Rows(3).size());
        EXPECT_EQ(m.CurrentGimmick, m.MyGimmickList.front());
        EXPECT_EQ(m.CurrentField, Course().FieldList.front());
    }
    EXPECT_TRUE(ModelOf(0).IsPlayer);
    EXPECT_EQ(ModelOf(0).LimitBlockCount, 100);
    // Stage 3 races the NPC rows 2, 2, 3 in lane order: limits 60, 60, 80.
    EXPECT_EQ(ModelOf(1).LimitBlockCount, 60);
    EXPECT_EQ(ModelOf(3).LimitBlockCount, 80);
}

TEST_F(RunnerSetUpTest, SpeedsThePlayerReadsAreScaledBySpeedUpAnNpcsAreNot) {
    SetParameter("move_speed", 8.0f);
    SetParameter("move_speedup_rate", 1.5f);
    BuildStage(3);
    auto& player = ModelOf(0);
    auto& npc = ModelOf(1);
    EXPECT_FLOAT_EQ(player.GetMovingSpeed("move_speed"), 8.0f);
    // The flag is set on both runners, so the difference below comes from who reads the speed and
    // not from who is sped up.
    for (auto* m : {&player, &npc})
        std::static_pointer_cast<SpeedUpItemEffect>(m->GetItemEffect(ItemType::SpeedUp))->IsSpeedUp = true;
    EXPECT_TRUE(player.IsSpeedUp());
    // 8.0 * 1.5 = 12.0.
    EXPECT_FLOAT_EQ(player.GetMovingSpeed("move_speed"), 12.0f);
    // An NPC takes its speed from its own row, not from the parameter of 8.0, and the rate is not
    // applied.
    EXPECT_FLOAT_EQ(npc.GetMovingSpeed("move_speed"), npc.NpcDto->MoveSpeed);
    EXPECT_FLOAT_EQ(npc.GetMovingSpeedAtGimmick("drill_gimmick_move_speed"), 7.5f);
}

TEST_F(RunnerSetUpTest, ThePlayerLosingABlockVibratesOnceAndNotAtZero) {
    BuildStage(3);
    auto& player = ModelOf(0);
    player.SetBlockCount(3);
    // Taken after the count is set, so only the losses below are measured.
    const size_t before = platform::sdk::haptics().requests().size();
    player.DecreaseBlockCount();
    EXPECT_EQ(player.BlockCount.value(), 2);
    EXPECT_EQ(platform::sdk::haptics().requests().size(), before + 1);
    // Dropping from 2 to 0 by a reset is not a lost block and does not vibrate; nor does the
    // decrease at 0 that follows.
    player.ResetBlockCount();
    player.DecreaseBlockCount();
    EXPECT_EQ(platform::sdk::haptics().requests().size(), before + 1);
}

TEST_F(RunnerSetUpTest, NoStateUpdatesOutsidePlaying) {
    SetParameter("should_move_by_navmesh", 0.0f);
    BuildStage(3);
    StartRace();
    Frames(2);
    // Held forward for the rest of the test, so a runner that stands still does so because of the
    // race state and not for want of input.
    engine::Input::setJoystickOverride({0.0f, 1.0f});
    for (InGameState s : {InGameState::Ready, InGameState::GoalGimmick}) {
        // Written straight to the property instead of through SetInGameState, as only the value
        // the states look at matters here.
        InGameManager::I()->CurrentInGameState.set(s);
        const float z = Runner(0)->transform().position().z;
        Frames(10);
        EXPECT_FLOAT_EQ(Runner(0)->transform().position().z, z) << ToString(s);
    }
    InGameManager::I()->CurrentInGameState.set(InGameState::Playing);
    // Read again once Playing is back: the same held input now has to move the runner, which shows
    // that the stillness above was not a stuck runner.
    const float z = Runner(0)->transform().position().z;
    Frames(10);
    EXPECT_GT(Runner(0)->transform().position().z, z);
}

}  // namespace
