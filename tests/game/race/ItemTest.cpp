// Items on the course: the gates' arithmetic, labels, sinking and block swallowing, and the
// needle trap's catch, block loss and release.
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "ItemFixture.h"
#include "engine/core/Prefab.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/text/Text.h"
#include "game/content/race/CourseItemTemplates.h"
#include "game/race/block/Block.h"
#include "game/race/block/BlockManager.h"
#include "game/race/item/gate/GateItem.h"
#include "game/race/item/gate/GateLabel.h"
#include "game/race/item/needle/NeedleTrapItem.h"
#include "game/race/item/needle/NeedleTrapState.h"
#include "game/race/stage/Field.h"
#include "support/CaseName.h"

namespace {

using game::content::race::CourseItemTemplates;

// Checks gates and the needle trap on a small two-field stage. Gate arithmetic uses fresh gates
// built away from the course and handed straight to the runner's state, so no collision is needed;
// the tests of real contact teleport a runner or lay a block and let frames pass until the trigger
// reports it. Runners that must not interfere are parked. Parameters, the joystick override and
// the global locale are shared state, so their order and their resetting matter.
class GateTest : public ItemFixture {
protected:
    // A new gate of that kind away from the course, as its template builds it.
    engine::Ref<GateItem> NewGate(GateItemType type, float z = -60.0f) {
        // The template attaches the gate under a parent, so a host object is made first and the
        // gate is then found by the same name that was passed in.
        auto host = engine::buildHierarchy([&] {
            auto root = engine::GameObject::create("GateHost");
            CourseItemTemplates::Gate(root->transform(), "Gate", type, {0.0f, 0.0f, z});
            return root;
        });
        return host->transform().find("Gate")->gameObject().getComponent<GateItem>();
    }
    // The field's own gate of that kind.
    static engine::Ref<GateItem> FieldGate(GateItemType type, int level = 0) {
        for (const auto& child : Course().FieldList[static_cast<size_t>(level)]->_gateItemRoot->children())
            if (auto gate = child->gameObject().getComponent<GateItem>(); gate && gate->GateType() == type)
                return gate;
        // Empty when the field has no gate of that kind. A gate that exists may still be inactive,
        // so callers check both.
        return {};
    }
};

TEST_F(GateTest, EachOperationChangesTheCountWithinZeroAndTheLimit) {
    SetParameter("limit_block_count", 100);
    BuildItemStage();
    StartRace();
    auto& player = ModelOf(0);
    Park(0);
    struct Case {
        GateItemType type;
        int value;
        float rate;
        int before;
        int after;
    };
    // Results are cut toward zero: 5 x 1.5 = 7.5 gives 7, and 8 / 3 gives 2. 10 x 2.3 must give 23
    // although the float 2.3 is slightly less: the float product rounds to 23, while a double
    // product would be cut to 22. 95 + 10 stops at the limit of 100, and 7 - 10 stops at 0.
    const Case cases[] = {
        {GateItemType::Plus, 5, 0.0f, 10, 15},       {GateItemType::Plus, 10, 0.0f, 95, 100},
        {GateItemType::Minus, 3, 0.0f, 10, 7},       {GateItemType::Minus, 10, 0.0f, 7, 0},
        {GateItemType::Multiplied, 0, 1.5f, 5, 7},   {GateItemType::Multiplied, 0, 2.0f, 100, 100},
        {GateItemType::Multiplied, 0, 2.3f, 10, 23}, {GateItemType::Divided, 3, 0.0f, 8, 2},
        {GateItemType::Divided, 3, 0.0f, 2, 0},
    };
    for (const auto& c : cases) {
        auto gate = NewGate(c.type);
        gate->SetValue(c.value);
        gate->SetRate(c.rate);
        player.SetBlockCount(c.before);
        // Handed to the state directly; the parked runner never touches the gate.
        StateOf(0)->EnterItem(gate);
        EXPECT_EQ(player.BlockCount.value(), c.after) << int(c.type) << " " << c.before;
        // A second gate in the same frame changes nothing, as the next test shows, so every case
        // needs a frame of its own.
        Frames(1);  // the gate effect ends
    }
}

TEST_F(GateTest, AGateSinksForASecondAfterItsFirstHitAndASecondGateInThatFrameChangesNothing) {
    BuildItemStage();
    StartRace();
    Park(0);
    auto& player = ModelOf(0);
    auto plus = NewGate(GateItemType::Plus);
    auto minus = NewGate(GateItemType::Minus, -70.0f);
    plus->SetValue(5);
    minus->SetValue(2);
    const float y = plus->transform().localPosition().y;
    player.SetBlockCount(10);
    StateOf(0)->EnterItem(plus);
    // Still the same frame, so the count stays at 10 + 5 = 15 and does not drop to 13. The minus
    // gate is used up all the same: it is marked as taken, its collider goes off and its down
    // effect shows.
    StateOf(0)->EnterItem(minus);
    EXPECT_EQ(player.BlockCount.value(), 15);
    for (const auto& gate : {plus, minus}) {
        EXPECT_TRUE(gate->_isGotItem);
        EXPECT_FALSE(gate->_colider->enabled());
    }
    EXPECT_TRUE(plus->_upEffect->activeSelf());
    EXPECT_FALSE(plus->_downEffect->activeSelf());
    EXPECT_TRUE(minus->_downEffect->activeSelf());
    // Half way through the second the gate has sunk between 0.5 and 2 units and is still active.
    Frames(30);
    EXPECT_LT(plus->transform().localPosition().y, y - 0.5f);
    EXPECT_GT(plus->transform().localPosition().y, y - 2.0f);
    EXPECT_TRUE(plus->gameObject().activeSelf());
    // 61 frames in all, one past the full second.
    Frames(31);
    EXPECT_FALSE(plus->gameObject().activeSelf());
    EXPECT_FALSE(minus->gameObject().activeSelf());
    // A later touch of a used gate does nothing to it.
    plus->OnHitCharacter({}, Runner(0)->Model);
    // The touch is reported by hand, since the disabled collider no longer can, and it must not
    // bring the gate back.
    EXPECT_FALSE(plus->gameObject().activeSelf());
}

// The switch is a flag: on when its value truncated toward zero is 1 (1 and 1.5 on, 0.9 and 2 off).
class GateNpcTest : public GateTest, public ::testing::WithParamInterface<float> {};

TEST_P(GateNpcTest, AnNpcRunningThroughAGateTakesItOnlyWhenNpcsMayHitGates) {
    const float value = GetParam();
    // The same rule written as a range: values from 1 up to but not including 2 truncate to 1.
    const bool on = value >= 1.0f && value < 2.0f;
    SetParameter("is_gate_npc_hit", value);
    BuildItemStage([](StageContentDTO& row, StageContentDTO&) { row.PlusGateValue = 10; });
    StartRace();
    Park(0);
    auto gate = FieldGate(GateItemType::Plus);
    ASSERT_TRUE(gate && gate->gameObject().activeInHierarchy());
    auto& npc = ModelOf(1);
    npc.SetBlockCount(4);
    // Placed right on the gate; the frames below let the trigger report the contact.
    Teleport(1, gate->transform().position());
    Frames(3);
    // 4 + 10 = 14 is the least count after a hit. More is accepted, because the NPC is not parked
    // and may gather blocks meanwhile.
    EXPECT_EQ(npc.BlockCount.value() >= 14, on) << value << ": " << npc.BlockCount.value();
    EXPECT_EQ(gate->_isGotItem, on) << value;
}

INSTANTIATE_TEST_SUITE_P(NpcHit, GateNpcTest, ::testing::Values(0.0f, 0.9f, 1.0f, 1.5f, 2.0f),
                         [](const auto& info) {
                             // One decimal keeps 1.0 and 1.5 apart, as the names in a suite must
                             // be unique.
                             return testsupport::caseName("flag " + engine::text::fixed(info.param, 1));
                         });

TEST_F(GateTest, ThePlayerRunningThroughAFieldGateGetsItsCount) {
    BuildItemStage([](StageContentDTO& row, StageContentDTO&) { row.MultGateRate = 2.0f; });
    StartRace();
    auto gate = FieldGate(GateItemType::Multiplied);
    ASSERT_TRUE(gate && gate->gameObject().activeInHierarchy());
    auto& player = ModelOf(0);
    const engine::Vec3 at = gate->transform().position();
    Frames(1);
    // Starts two units short of the gate on the z axis, so that the runner enters it by running
    // and not by being placed in it.
    Teleport(0, at - engine::Vec3(0.0f, 0.0f, 2.0f));
    Frames(1);
    player.SetBlockCount(6);
    engine::Input::setJoystickOverride({0.0f, 1.0f});
    ASSERT_TRUE(RunUntil([&] { return gate->_isGotItem; }, 60));
    engine::Input::setJoystickOverride({0.0f, 0.0f});
    // 6 x 2 = 12, or more if blocks were picked up along the way.
    EXPECT_GE(player.BlockCount.value(), 12);
}

// Blocks laid inside a gate: swallowed (unless neutral or the switch is off), and back after the
// respawn delay only under "is_gate_block_respawn".
TEST_F(GateTest, ABlockMeetingAGateTriggerGoesAndComesBackOnlyUnderTheRespawnSwitch) {
    SetParameter("block_interval_respawn_time", 1.0f);
    struct Case {
        const char* what;
        float hide;
        float respawn;
        int owner;
        bool goneAtOnce;
        bool backLater;
    };
    const Case cases[] = {
        {"swallowed, then respawned", 1, 1, 0, true, true},
        {"swallowed for good", 1, 0, 0, true, false},
        {"a neutral block stays", 1, 1, 4, false, false},
        {"gates leave blocks alone", 0, 1, 0, false, false},
    };
    // The stage is built once, after the first case has set its switches. Later cases change the
    // switches on the standing stage and then make their own gate.
    bool built = false;
    float z = -60.0f;
    for (const auto& c : cases) {
        SetParameter("is_gate_hide_block", c.hide);
        SetParameter("is_gate_block_respawn", c.respawn);
        if (!built) {
            BuildItemStage();
            Park(0);
            Park(1);
            built = true;
        }
        // Each case at its own place: a respawned block meets its gate again and keeps cycling.
        z -= 10.0f;
        auto gate = NewGate(GateItemType::Plus, z);
        auto& field = *Course().FieldList.front();
        const engine::Vec3 inside = gate->transform().position();
        auto block = BlockManager::I()->CreateBlock(c.owner, 0, field.BlockRoot, inside, false);
        ASSERT_TRUE(block) << c.what;
        Frames(2);
        // Two frames are enough for the trigger to take the block, so the first two cases must
        // find it inactive here.
        EXPECT_EQ(!block->gameObject().activeSelf(), c.goneAtOnce) << c.what;
        bool back = false;
        // 90 frames are one and a half times the respawn delay of a second. Cases whose block
        // stays skip the wait, and back remains false.
        for (int i = 0; i < 90 && c.goneAtOnce; ++i) {
            Frames(1);
            // The returned block is looked for by owner and place among the field's blocks, not
            // through the old reference. The result is latched, because the gate may swallow the
            // block again before the loop ends.
            for (const auto& b : BlockManager::I()->FieldBlocks(0, false))
                back =
                    back || (b->CharacterID == c.owner && glm::length(b->DefaultPosition - inside) < 1e-3f);
        }
        EXPECT_EQ(back, c.backLater) << c.what;
    }
}

// The labels read the same whatever the locale: no grouping, a point, halves away from zero.
TEST_F(GateTest, LabelsAreTheSignAndTheOperandsAbsoluteValueInEveryLocale) {
    // With this facet a number written through a stream would read 12.345 for 12345 and 1,5 for
    // 1.5.
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet, so the new needs no delete.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    struct Case {
        GateItemType type;
        int value;
        float rate;
        std::string label;
    };
    // Rates keep seven significant digits: 1024.0625 becomes 1024.063 and 16777216 becomes
    // 16777220. The literals are split after the sign because a hex escape would otherwise take in
    // the digit that follows it.
    const Case cases[] = {
        {GateItemType::Plus, 10, 0, "+10"},
        {GateItemType::Plus, 12345, 0, "+12345"},
        {GateItemType::Minus, -4, 0, "<voffset=-0.1em><size=120>-</size></voffset>4"},
        {GateItemType::Divided, 3, 0,
         "\xC3\xB7"
         "3"},
        {GateItemType::Multiplied, 0, 1.5f,
         "\xC3\x97"
         "1.5"},
        {GateItemType::Multiplied, 0, 2.0f,
         "\xC3\x97"
         "2"},
        {GateItemType::Multiplied, 0, 0.1f,
         "\xC3\x97"
         "0.1"},
        {GateItemType::Multiplied, 0, -2.25f,
         "\xC3\x97"
         "2.25"},
        {GateItemType::Multiplied, 0, 1024.0625f,
         "\xC3\x97"
         "1024.063"},  // half: up, not to even
        {GateItemType::Multiplied, 0, 9.99999905f,
         "\xC3\x97"
         "9.999999"},
        {GateItemType::Multiplied, 0, 1234567.5f,
         "\xC3\x97"
         "1234568"},
        {GateItemType::Multiplied, 0, 16777216.0f,
         "\xC3\x97"
         "16777220"},
    };
    for (const auto& c : cases) {
        const std::string label =
            c.type == GateItemType::Multiplied ? GateLabel::Rate(c.rate) : GateLabel::Value(c.type, c.value);
        EXPECT_EQ(label, c.label) << c.value << " " << c.rate;
    }
    // Put back before the stage is built, since the global locale applies to the whole process.
    std::locale::global(before);

    BuildItemStage();
    auto gate = NewGate(GateItemType::Divided);
    gate->SetValue(4);
    EXPECT_EQ(gate->_valText->text(),
              "\xC3\xB7"
              "4");
    // A divide gate ignores a rate: it stays 0, and the label keeps showing the divisor.
    gate->SetRate(3.0f);  // not a multiply gate
    EXPECT_EQ(gate->Rate(), 0.0f);
    EXPECT_EQ(gate->_valText->text(),
              "\xC3\xB7"
              "4");
}

// Each test starts with the race running, the first field's trap shown and the NPC parked, so that
// only the runner under test can meet the needles.
class NeedleTrapTest : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        BuildItemStage([](StageContentDTO& row, StageContentDTO&) { row.IsShowNeedle = 1; });
        StartRace();
        Park(1);
        Frames(1);
        trap_ = Course()
                    .FieldList.front()
                    ->_needleTrapRoot->children()
                    .front()
                    ->gameObject()
                    .getComponent<NeedleTrapItem>();
        // A fatal failure in SetUp skips the test body, so the tests can use trap_ without
        // checking it.
        ASSERT_TRUE(trap_ && trap_->gameObject().activeInHierarchy());
    }
    void TearDown() override {
        // Some tests end with the stick still pushed. The override is released here so that it
        // does not steer the next test's runner.
        engine::Input::setJoystickOverride({0.0f, 0.0f});
        ItemFixture::TearDown();
    }
    // Puts the player in the middle of the trap.
    void StepIn() {
        Teleport(0, trap_->transform().position());
        // The trigger reports the catch during these frames, not at the teleport itself.
        Frames(2);
    }
    engine::Ref<NeedleTrapItem> trap_;
};

TEST_F(NeedleTrapTest, ARunnerLosesOneBlockAtOnceMoreOnlyWhileMovingAndIsFreeTheFrameAfterLeaving) {
    auto& player = ModelOf(0);
    player.SetBlockCount(40);
    StepIn();
    EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::NeedleTrap);
    EXPECT_TRUE(trap_->ExistCharacter(0));
    EXPECT_EQ(player.BlockCount.value(), 39);
    // Half a second without moving: only the block taken on entry is gone.
    Frames(30);  // standing still
    EXPECT_EQ(player.BlockCount.value(), 39);

    engine::Input::setJoystickOverride({0.0f, 1.0f});
    Frames(4);
    EXPECT_LT(player.BlockCount.value(), 39);
    EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::NeedleTrap);
    ASSERT_TRUE(RunUntil([&] { return !trap_->ExistCharacter(0); }, 120));
    // The trap lets go of the runner first, and the state follows a frame later.
    Frames(1);
    EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::Normal);
    const int left = player.BlockCount.value();
    // With no blocks left, the check that none are lost outside the trap would pass by itself.
    EXPECT_GT(left, 0);
    Frames(20);
    EXPECT_EQ(player.BlockCount.value(), left);
}

// On the needles the runner walks at 0.6 of its speed (6 units a second shipped: 3.6).
TEST_F(NeedleTrapTest, OnTheNeedlesTheRunnerWalksAtSixTenthsOfItsSpeed) {
    auto& player = ModelOf(0);
    player.SetBlockCount(40);
    StepIn();
    auto state = player.GetState(CharacterStateType::NeedleTrap).as<NeedleTrapState>();
    ASSERT_TRUE(state && state->IsHittingPlayer());
    engine::Input::setJoystickOverride({1.0f, 0.0f});  // across the trap, so it stays on it
    Frames(3);                                         // turned
    const engine::Vec3 from = Runner(0)->transform().position();
    Frames(6);
    // Checked again after the walk: had the runner left the needles on the way, part of the
    // distance would have been at full speed.
    ASSERT_TRUE(state->IsHittingPlayer());
    const float walked = glm::length(Runner(0)->transform().position() - from);
    // 6 units a second x 0.6 x 6 frames / 60 = 0.36 units; the first 6 is the speed, the second
    // the frame count.
    EXPECT_NEAR(walked, 6.0f * NeedleTrapState::HitSpeedFactor * 6.0f / 60.0f, 0.02f);
}

// An NPC caught by the trap is released to Normal once it has walked out.
TEST_F(NeedleTrapTest, AnNpcIsReleasedWhenItLeavesTheTrap) {
    auto& npc = ModelOf(1);
    // Undoes the parking from SetUp, so that the NPC can be caught and later released to Normal.
    npc.SetState(CharacterStateType::Normal);
    npc.SetBlockCount(10);
    Teleport(1, trap_->transform().position());
    Frames(2);
    ASSERT_EQ(npc.CurrentStateType.value(), CharacterStateType::NeedleTrap);
    // Not pinned to 9: this NPC is free to move, and moving on the needles costs more blocks.
    EXPECT_LT(npc.BlockCount.value(), 10);
    ASSERT_TRUE(trap_->ExistCharacter(1));
    Teleport(1, trap_->transform().position() + engine::Vec3(0.0f, 0.0f, -12.0f));
    Frames(3);
    EXPECT_FALSE(trap_->ExistCharacter(1));
    EXPECT_EQ(npc.CurrentStateType.value(), CharacterStateType::Normal);
}

TEST_F(NeedleTrapTest, EnteringWithNoBlocksLosesNothing) {
    auto& player = ModelOf(0);
    player.SetBlockCount(0);
    StepIn();
    EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::NeedleTrap);
    // The runner is still caught, but the count does not go below zero.
    EXPECT_EQ(player.BlockCount.value(), 0);
}

// The runner leaves the trap state some other way (here: its own machine entered from inside):
// the effect ends with it, and the trap's later release does not pull it back to Normal.
TEST_F(NeedleTrapTest, LeavingTheTrapStateOtherwiseEndsTheEffectAndTheReleaseLeavesTheNewState) {
    auto& player = ModelOf(0);
    player.SetBlockCount(10);
    StepIn();
    auto effect = EffectOf(0, ItemType::NeedleTrap);
    ASSERT_TRUE(effect->IsStart());
    StateOf(0)->EnterGimmick(player.CurrentGimmick);
    const CharacterStateType machine = player.CurrentStateType.value();
    // If the gimmick had left the runner in the trap state, the checks below would prove nothing.
    ASSERT_NE(machine, CharacterStateType::NeedleTrap);
    Frames(1);
    EXPECT_FALSE(effect->IsStart());
    ASSERT_TRUE(trap_->ExistCharacter(0));  // its exit was not seen outside the trap state
    // The late release is delivered by hand, to a runner that is already in its machine's state.
    trap_->OnExitCharacter({}, Runner(0)->Model);
    Frames(2);
    EXPECT_EQ(player.CurrentStateType.value(), machine);

    // Caught again later, the trap works as before.
    player.SetState(CharacterStateType::Normal);
    // The release above has taken the runner off the trap's list, so this counts as a new catch
    // and starts the same effect object again.
    StateOf(0)->EnterItem(trap_);
    EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::NeedleTrap);
    EXPECT_TRUE(effect->IsStart());
}

}  // namespace
