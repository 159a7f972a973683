// The transfers: each carries its runner from the end of its lane gimmick onto the next field,
// where it lands, and what each ride keeps to on the way (the lift's box and exit, the trolley's
// durations, the slide's speed, the trampoline's springs).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "RaceFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/item/speedup/SpeedUpItemEffect.h"
#include "game/race/stage/Field.h"
#include "game/race/state/BaseState.h"
#include "game/race/transfer/Gondora.h"
#include "game/race/transfer/GondoraState.h"
#include "game/race/transfer/Trampoline.h"
#include "game/race/transfer/TrampolineState.h"
#include "game/race/transfer/Trolley.h"
#include "support/CaseName.h"

namespace {

// Builds a stage whose first gimmick hands over to one transfer, puts a runner into it and steps
// frames until the runner stands on the next field, checking place, state and timing on the way.
// TransferTest holds the steps and their order: parameters and rows first, then BuildWith, which
// builds the stage and starts the race, then Enter. The parameterised fixtures derived from it add
// only a case type. The ids below are what the tests write into AfterGimmickId to choose the
// transfer.
constexpr int kGondora = 1;
constexpr int kTrolley = 2;
constexpr int kSlopeJump = 3;
constexpr int kTrampoline = 4;

class TransferTest : public RaceFixture {
protected:
    // Stage 1 with the transfer `afterId` behind every lane's first gimmick (a bridge).
    void BuildWith(int afterId) {
        // The row has to change before BuildStage, since the stage's gimmicks and what follows
        // them come from it.
        Rows(1).front()->AfterGimmickId = afterId;
        BuildStage(1);
        StartRace();
    }
    // The runner stands at its first gimmick's exit and takes the transfer.
    static void Enter(int id) {
        // Teleports the runner instead of racing it there. CurrentGimmick must be the gimmick that
        // carries the transfer, so a test that starts further along sets it first.
        auto& model = ModelOf(id);
        Runner(id)->transform().setPosition(model.CurrentGimmick->EndTransform->position());
        // Asked of the Normal state directly, so the change of state has happened when Enter
        // returns: the ride test checks it before stepping a frame.
        model.GetState(CharacterStateType::Normal)->EnterAfterGimmick();
    }
    static Field& NextField() { return *Course().FieldList[1]; }
    // Both halves are needed: a runner whose level is already 1 but which is still in its ride's
    // state has not arrived. Levels count from 0, so level 1 is FieldList[1].
    static bool OnNextField(int id) {
        const auto& m = ModelOf(id);
        return m.FieldLevel.value() == 1 && m.CurrentStateType.value() == CharacterStateType::Normal;
    }
    // Name of the state on the animator's layer 0. Without a CharacterAnimator or its Animator it
    // is empty, so a comparison fails instead of dereferencing null.
    static std::string Pose(int id) {
        auto animator = Runner(id)->getComponent<CharacterAnimator>();
        return animator && animator->Animator ? animator->Animator->currentState(0).name : std::string();
    }
};

// One ride to run through the shared test. `what` labels the failures and also becomes the test's
// name through caseName.
struct RideCase {
    const char* what;
    int afterId;
    CharacterStateType state;
    float trampolineJump;  // 0: the shipped value
};

class TransferRideTest : public TransferTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(TransferRideTest, TheRideCarriesItsRunnerOntoTheNextFieldAndIntoNormal) {
    const RideCase& c = GetParam();
    // Set before the stage is built, so that the ride is created with the short jump.
    if (c.trampolineJump > 0.0f) SetParameter("trampoline_jump_duration", c.trampolineJump);
    BuildWith(c.afterId);
    // The stick is held forward for the lift's sake: its runner walks out by input and would stand
    // in the box without it.
    engine::Input::setJoystickOverride({0.0f, 1.0f});
    auto& model = ModelOf(0);
    // Kept from before the ride, because the landing moves CurrentGimmick on to the next field's
    // gimmick, while the checks below still need the pads and the exit of this transfer.
    auto after = model.CurrentGimmick->AfterGimmick;
    ASSERT_TRUE(after);
    const float entryX = Runner(0)->transform().position().x;
    Enter(0);
    EXPECT_EQ(model.CurrentStateType.value(), c.state);
    // 900 frames are 15 s at 60 frames a second. The limit ends a ride that never lands as a
    // failure instead of a hang.
    ASSERT_TRUE(RunUntil([] { return OnNextField(0); }, 900)) << c.what;
    EXPECT_EQ(model.CurrentField, Course().FieldList[1]);
    EXPECT_EQ(model.CurrentGimmick, model.MyGimmickList[1]);
    const engine::Vec3 at = Runner(0)->transform().position();
    const engine::Vec3 field = NextField().transform().position();
    EXPECT_NEAR(at.y, field.y, 1e-3f) << c.what;
    switch (c.afterId) {
        case kTrolley:
        case kSlopeJump:
            // Where the runner entered, 1 into the next field.
            EXPECT_NEAR(at.x, entryX, 1e-3f) << c.what;
            EXPECT_NEAR(at.z, field.z + 1.0f, 1e-3f) << c.what;
            break;
        case kTrampoline: {
            // The runner comes down in line with the last pad, so x is compared with that pad and
            // not with the entry as for the trolley and the slope jump.
            auto pads = after.as<Trampoline>()->JumpPoints();
            EXPECT_NEAR(at.x, pads.back()->Position().x, 1e-3f) << c.what;
            EXPECT_NEAR(at.z, field.z + 2.0f, 1e-3f) << c.what;
            // The flip must have turned the runner fully round: any rotation left over would stay
            // with it on the next field.
            EXPECT_TRUE(engine::sameRotation(Runner(0)->transform().localRotation(), engine::kQuatIdentity));
            break;
        }
        default:
            // Out of the lift's exit, at the next field's edge.
            EXPECT_GT(at.z, after->transform().position().z + after->Depth / 2.0f) << c.what;
            // Leaving by the exit switches the exit object off. While the exit is ignored on the
            // way up, it stays on.
            EXPECT_FALSE(after->EndTransform->gameObject().activeSelf());
    }
    // A runner that has left its ride is not pulled back by it.
    Frames(120);
    EXPECT_EQ(model.FieldLevel.value(), 1);
    EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::Normal);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransferRideTest,
    ::testing::Values(RideCase{"gondola", kGondora, CharacterStateType::Gondora, 0.0f},
                      RideCase{"trolley", kTrolley, CharacterStateType::Trolley, 0.0f},
                      RideCase{"slope jump", kSlopeJump, CharacterStateType::SlopeJump, 0.0f},
                      RideCase{"trampoline", kTrampoline, CharacterStateType::Trampoline, 0.0f},
                      // a jump shorter than the spring's squeeze
                      RideCase{"trampoline, 0.05-s jumps", kTrampoline, CharacterStateType::Trampoline,
                               0.05f}),
    [](const auto& info) { return testsupport::caseName(info.param.what); });

// The rail has two material slots: slot 0 is the same metal in every lane, slot 1 the material of
// the lane's runner. Lane 0 is the player's, lanes 1 to 3 the NPCs'.
TEST_F(TransferTest, TheTrolleysRailTakesTheLaneColourInItsSecondSlotOnly) {
    BuildWith(kTrolley);
    auto load = [](const std::string& path) { return engine::Resources::load<engine::Material>(path); };
    for (int id = 0; id <= 3; ++id) {
        auto trolley = ModelOf(id).MyGimmickList.front()->AfterGimmick.as<Trolley>();
        ASSERT_TRUE(trolley && trolley->_railRenderer) << id;
        // Id 0 gives "Materials/Character/Player", id 2 gives "Materials/Character/NPC2". The +
        // binds tighter than the ?:, so the number is added to the NPC path only.
        const std::string owner =
            id == 0 ? "Materials/Character/Player" : "Materials/Character/NPC" + std::to_string(id);
        EXPECT_EQ(trolley->_railRenderer->sharedMaterial(1), load(owner)) << id;
        EXPECT_EQ(trolley->_railRenderer->sharedMaterial(0), load("Materials/Race/Metal")) << id;
    }
}

// The clear is called on the lane's gimmick, not on the lift, so it has to be passed on to the
// transfer behind it. Lane 1 is the control: its box must stay visible, which shows that the clear
// keeps to lane 2.
TEST_F(TransferTest, AForcedClearOfTheLaneHidesTheLiftsBoxOnly) {
    BuildWith(kGondora);
    auto gimmick = ModelOf(2).MyGimmickList.front();
    auto gondora = gimmick->AfterGimmick.as<Gondora>();
    gimmick->OnForcedClear();
    EXPECT_FALSE(gondora->_boxTrn->gameObject().activeSelf());
    EXPECT_TRUE(gondora->gameObject().activeSelf());
    EXPECT_TRUE(gondora->EndTransform->gameObject().activeSelf());
    EXPECT_TRUE(
        ModelOf(1).MyGimmickList.front()->AfterGimmick.as<Gondora>()->_boxTrn->gameObject().activeSelf());
}

TEST_F(TransferTest, TheLiftRaisesItsRiderWithTheBoxNeverAboveItAndOnlyThenOpensTheExit) {
    BuildWith(kGondora);
    auto& model = ModelOf(0);
    auto gondora = model.CurrentGimmick->AfterGimmick.as<Gondora>();
    ASSERT_TRUE(gondora && gondora->_boxTrn);
    auto& runner = Runner(0)->transform();
    auto& box = *gondora->_boxTrn;
    // Read before the ride, as the box itself moves: the destination is checked against this start
    // plus Height.
    const float bottom = box.position().y;
    engine::Input::setJoystickOverride({0.0f, 1.0f});
    Enter(0);
    // A door's x scale tells its position: 0 is open, 1 is shut. The entry has to be open when the
    // runner comes in.
    EXPECT_FLOAT_EQ(gondora->_enterDoorTrn->localScale().x, 0.0f);
    // 12 frames are 0.2 s, by which time the entry door has to be fully shut.
    Frames(12);
    EXPECT_FLOAT_EQ(gondora->_enterDoorTrn->localScale().x, 1.0f);  // shut behind the runner
    EXPECT_FLOAT_EQ(gondora->_exitDoorTrn->localScale().x, 1.0f);
    float highest = -1e9f;
    // The limit is on the absolute frame count, so frames spent before the loop count too. If it
    // runs out, the assertion after the loop reports it.
    while (!gondora->IsCompleteCarry && engine::Time::frame() < 2000) {
        Frames(1);
        // Compared after every frame, so a runner lifted ahead of its box fails even if the two
        // are level again at the top. The tolerance only absorbs float rounding.
        EXPECT_LE(runner.position().y, box.position().y + 1e-4f);
        highest = std::max(highest, runner.position().y);
        // The exit is shut to a runner still on its way up.
        EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::Gondora);
    }
    ASSERT_TRUE(gondora->IsCompleteCarry);
    // The end height is checked exactly: the box has to stop on its destination and not one
    // frame's step short of it or past it.
    EXPECT_FLOAT_EQ(box.position().y, bottom + gondora->Height);
    EXPECT_FLOAT_EQ(gondora->_destHeight, bottom + gondora->Height);
    EXPECT_NEAR(runner.position().y, box.position().y, 1e-4f);
    // The exit opens only after the carry is complete. 15 frames, a quarter of a second, are
    // enough for its scale to reach 0.
    Frames(15);
    EXPECT_FLOAT_EQ(gondora->_exitDoorTrn->localScale().x, 0.0f);
}

TEST_F(TransferTest, TheExitTriggerIsIgnoredUntilTheBoxIsUp) {
    BuildWith(kGondora);
    auto& model = ModelOf(0);
    auto gondora = model.CurrentGimmick->AfterGimmick.as<Gondora>();
    // A neutral stick keeps the runner from walking, so only the teleport below can bring it to
    // the exit.
    engine::Input::setJoystickOverride({0.0f, 0.0f});
    Enter(0);
    auto state = model.GetState(CharacterStateType::Gondora).as<GondoraState>();
    // Waits for the lifting itself to begin, because the rule under test concerns contact during
    // the carry and not the walk in.
    ASSERT_TRUE(RunUntil([&] { return state->IsCarrying(); }, 60));
    // Put into the exit trigger on the way up: the contact counts for nothing.
    Runner(0)->transform().setPosition(gondora->EndTransform->position());
    // Three frames give the overlap time to reach the state, so that an unchanged state means the
    // contact was ignored and not merely late.
    Frames(3);
    EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::Gondora);
    EXPECT_EQ(model.FieldLevel.value(), 0);
    EXPECT_TRUE(gondora->EndTransform->gameObject().activeSelf());
}

TEST_F(TransferTest, OutOfTheLiftAnyInputButBackwardWalksStraightAheadAtFullSpeed) {
    const float speed = 8.0f;
    SetParameter("move_speed", speed);
    BuildWith(kGondora);
    auto& model = ModelOf(0);
    auto gondora = model.CurrentGimmick->AfterGimmick.as<Gondora>();
    engine::Input::setJoystickOverride({0.0f, 0.0f});
    Enter(0);
    // The box must be up first: only then does the stick walk the runner out through the exit.
    ASSERT_TRUE(RunUntil([&] { return gondora->IsCompleteCarry; }, 600));
    Frames(2);
    auto& runner = Runner(0)->transform();
    // dz is a multiple of one full-speed step. At speed 8 that step is 8 / 60, about 0.133 units,
    // so dz 1 expects 0.133 and dz 0 expects no movement.
    struct Case {
        engine::Vec2 dir;
        float dz;  // per frame, in units of speed x frame time
        const char* pose;
    };
    // The cases that stand still come first, as the later ones carry the runner towards the exit.
    // A backward stick plays Run without moving, and a sideways one walks ahead at the full step,
    // not at a share of it.
    const Case cases[] = {{{0.0f, 0.0f}, 0.0f, "Idle"},
                          {{0.0f, -1.0f}, 0.0f, "Run"},
                          {{0.6f, -0.8f}, 0.0f, "Run"},
                          {{1.0f, 0.0f}, 1.0f, "Run"},
                          {{-0.6f, 0.8f}, 1.0f, "Run"}};
    for (const auto& c : cases) {
        engine::Input::setJoystickOverride(c.dir);
        Frames(1);  // the input of this frame reaches the state
        const engine::Vec3 before = runner.position();
        Frames(1);
        const engine::Vec3 after = runner.position();
        EXPECT_NEAR(after.z - before.z, c.dz * speed / 60.0f, 1e-4f) << c.dir.x << "," << c.dir.y;
        // The sideways part of the stick must not leak into x: the runner leaves the lift in a
        // straight line.
        EXPECT_NEAR(after.x, before.x, 1e-5f);
        EXPECT_EQ(Pose(0), c.pose) << c.dir.x << "," << c.dir.y;
        // Once the runner has passed the exit, another state reads the stick and these
        // expectations no longer apply, so the remaining cases are dropped.
        if (model.CurrentStateType.value() != CharacterStateType::Gondora) break;
    }
}

TEST_F(TransferTest, TheTrolleyKeepsTheDurationsReadWhenItsStateWasCreated) {
    BuildWith(kTrolley);
    // Read once, at set-up: later changes do not reach the ride.
    for (const char* key : {"trolley_first_duration", "trolley_middle_duration", "trolley_last_duration"})
        SetParameter(key, 20.0f);
    // Entered only after the parameters have changed. If the ride read them now, its three rail
    // sections would take 60 s and overrun the 900 frames allowed below.
    Enter(0);
    const int64_t start = engine::Time::frame();
    ASSERT_TRUE(RunUntil([] { return OnNextField(0); }, 900));
    // 0.4-s vault, 0.6 + 0.8 + 0.5 s of rail, a 0.8-s jump.
    EXPECT_NEAR(static_cast<double>(engine::Time::frame() - start), 3.1 * 60.0, 2.0);
}

// Worked through at rate 2: speed 10 gives 0.8 + 1.2 + 0.8 = 2.8 s and, sped up, 0.8 + 0.6 + 0.8 =
// 2.2 s. Speed 5 gives 0.8 + 2.4 + 0.8 = 4.0 s and, sped up, 2.8 s. The approach and the jump keep
// their 0.8 s in all four.
struct SlideCase {
    float slideSpeed;
    bool speedUp;
    double seconds;  // 0.8 approach + 1.2 x 10 / speed (x rate) + 0.8 jump
};

class SlopeJumpTimingTest : public TransferTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlopeJumpTimingTest, TheSpeedUpShortensOnlyTheSlideAndTheTakeOff) {
    const SlideCase& c = GetParam();
    SetParameter("slope_jump_slope_speed", c.slideSpeed);
    SetParameter("move_speedup_rate", 2.0f);
    BuildWith(kSlopeJump);
    // The flag is set on the effect directly, without an item being picked up, and before Enter,
    // so that it holds for the whole ride.
    if (c.speedUp) {
        auto effect =
            std::dynamic_pointer_cast<SpeedUpItemEffect>(ModelOf(0).GetItemEffect(ItemType::SpeedUp));
        ASSERT_TRUE(effect);
        effect->IsSpeedUp = true;
    }
    Enter(0);
    const int64_t start = engine::Time::frame();
    ASSERT_TRUE(RunUntil([] { return OnNextField(0); }, 900));
    EXPECT_NEAR(static_cast<double>(engine::Time::frame() - start), c.seconds * 60.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SlopeJumpTimingTest,
                         ::testing::Values(SlideCase{10.0f, false, 2.8}, SlideCase{5.0f, false, 4.0},
                                           SlideCase{10.0f, true, 2.2}, SlideCase{5.0f, true, 2.8}),
                         [](const auto& info) {
                             // Googletest needs a different name for each case of a suite. The
                             // cast drops fractions, so speeds that differ only after the point
                             // would collide.
                             return testsupport::caseName(
                                 "slide " + std::to_string(static_cast<int>(info.param.slideSpeed)) +
                                 (info.param.speedUp ? " sped up" : ""));
                         });

TEST_F(TransferTest, ThreePadsMeanThreeJumpsAndAFlipEachSpringSqueezedOnLandingAndStretchedOnLeaving) {
    BuildWith(kTrampoline);
    auto trampoline = ModelOf(0).CurrentGimmick->AfterGimmick.as<Trampoline>();
    ASSERT_TRUE(trampoline && trampoline->StartPoint());
    ASSERT_EQ(trampoline->JumpPoints().size(), 3u);
    // The start pad is put in front of the jump pads, so index 0 is the start and 1 to 3 are the
    // jumps: four springs to watch.
    std::vector<engine::Ref<TrampolineBase>> pads{trampoline->StartPoint()};
    for (const auto& p : trampoline->JumpPoints()) pads.push_back(p);
    std::map<size_t, float> lowest;
    Enter(0);
    // Each take-off turns a fall into a rise: three pad jumps and the flip.
    int takeOffs = 0;
    // Starts false, so a rise that no fall came before, such as a first hop off the start, is not
    // counted as a take-off.
    bool falling = false;
    float y = Runner(0)->transform().position().y;
    while (!OnNextField(0) && engine::Time::frame() < 2000) {
        Frames(1);
        for (size_t i = 0; i < pads.size(); ++i) {
            const float y = pads[i]->Spring()->localScale().y;
            // The count test matters: a missing map entry reads as 0, which would win every
            // std::min and hide the real lowest scale.
            lowest[i] = lowest.count(i) ? std::min(lowest[i], y) : y;
        }
        const float now = Runner(0)->transform().position().y;
        // Tested before the flag is updated. With heights 1.0, 0.8, 0.9, 1.0 the flag is set at
        // 0.8, one take-off is counted at 0.9 and the flag is cleared, so 1.0 adds nothing. Frames
        // that change by less than 1e-4 leave the flag alone, so a pause on a pad does not lose
        // the fall.
        if (falling && now > y + 1e-4f) ++takeOffs;
        if (now < y - 1e-4f) falling = true;
        if (now > y + 1e-4f) falling = false;
        y = now;
    }
    ASSERT_TRUE(OnNextField(0));
    EXPECT_EQ(takeOffs, 4);
    for (size_t i = 0; i < pads.size(); ++i) {
        // Each spring, the start pad's included, must have reached the full squeeze and be back at
        // its full stretch after the ride.
        EXPECT_FLOAT_EQ(lowest[i], TrampolineState::SPRING_MIN_Y) << i;
        EXPECT_FLOAT_EQ(pads[i]->Spring()->localScale().y, TrampolineState::SPRING_MAX_Y) << i;
    }
}

// The frame counts put the warp in the middle of a ride. For the trolley, 50 frames are 0.83 s,
// past the 0.4-s vault and on the first stretch of rail. For the slope jump, 70 are 1.17 s, past
// the 0.8-s approach.
struct WarpCase {
    int afterId;
    int frames;  // into the ride
};

class TransferWarpTest : public TransferTest, public ::testing::WithParamInterface<WarpCase> {};

TEST_P(TransferWarpTest, ARunnerTakenOutOfItsRideIsNotLandedOnTheNextField) {
    const WarpCase& c = GetParam();
    BuildWith(c.afterId);
    auto& npc = ModelOf(1);
    Enter(1);
    Frames(c.frames);
    // An NPC warp takes it out of the ride.
    npc.SetState(CharacterStateType::Void);
    // Void takes the runner out of the ride's state and Normal puts it back on its own field, so
    // whatever the ride still has pending meets a runner that is no longer its own.
    npc.SetState(CharacterStateType::Normal);
    // 300 frames are 5 s, longer than a whole 3.1-s trolley ride, so a landing left pending would
    // have shown by then.
    Frames(300);
    EXPECT_EQ(npc.FieldLevel.value(), 0);
    EXPECT_EQ(npc.CurrentStateType.value(), CharacterStateType::Normal);
    EXPECT_LT(Runner(1)->transform().position().z, NextField().transform().position().z);
    // The trolley turns its runner back upright whether or not it still rides.
    if (c.afterId == kTrolley) {
        // up().y is 1 only for an upright runner. The trolley is checked for this separately
        // because it tilts its runner during the ride.
        EXPECT_NEAR(Runner(1)->transform().up().y, 1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rides, TransferWarpTest,
                         ::testing::Values(WarpCase{kTrolley, 50}, WarpCase{kSlopeJump, 70},
                                           WarpCase{kTrampoline, 50}),
                         [](const auto& info) {
                             // Gives names such as "trolley after 50 frames", so two cases of one
                             // ride stay distinct as long as their frame counts differ.
                             const int ride = info.param.afterId;
                             return testsupport::caseName(std::string(ride == kTrolley      ? "trolley"
                                                                      : ride == kSlopeJump  ? "slope jump"
                                                                      : ride == kTrampoline ? "trampoline"
                                                                                            : "gondola") +
                                                          " after " + std::to_string(info.param.frames) +
                                                          " frames");
                         });

TEST_F(TransferTest, ALandingAfterTheRaceIsDecidedWaitsInNormalWithoutAGimmick) {
    // The last row instead of the first: this ride leaves the last field, so its landing is at
    // level last + 1, where no further gimmick waits.
    Rows(1).back()->AfterGimmickId = kTrolley;
    BuildStage(1);
    StartRace();
    auto& npc = ModelOf(1);
    const int last = Course().LastFieldLevel();
    npc.SetFieldLevel(last);
    // Level and gimmick are moved together, as Enter takes both its position and the transfer from
    // CurrentGimmick.
    npc.CurrentGimmick = npc.MyGimmickList.back();
    Enter(1);
    ASSERT_EQ(npc.CurrentStateType.value(), CharacterStateType::Trolley);
    // Decided while the NPC is still riding, so the landing itself happens in a race that is
    // already over.
    InGameManager::I()->SetInGameState(InGameState::Win);
    // Waits on the level alone: OnNextField looks for level 1 and does not fit a ride that starts
    // on the last field.
    ASSERT_TRUE(RunUntil([&] { return npc.FieldLevel.value() == last + 1; }, 900));
    EXPECT_EQ(npc.CurrentStateType.value(), CharacterStateType::Normal);
    EXPECT_FALSE(npc.CurrentGimmick);
    // The late landing must not turn the decided race into another result.
    EXPECT_EQ(InGameManager::I()->CurrentInGameState.value(), InGameState::Win);
}

}  // namespace
