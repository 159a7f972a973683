/*
 * Drives the runner with a stick that is limited in how fast it turns and how often it changes its
 * mind. update() asks Decide for a heading at intervals, then turns the stick toward it every
 * frame with TurnToward and sets the joystick override. Decide works from the stick's present
 * heading, because Reachable rules out targets that heading would only circle. AdItems adds
 * buttons to the targets and remembers those already stepped on.
 */
#include "tools/racesim/FairPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/base/constants/ParamKey.h"
#include "game/race/block/Block.h"
#include "game/race/block/BlockManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/item/shortcut/ShortCutItem.h"
#include "game/race/item/speedup/SpeedUpItem.h"
#include "game/race/machine/MachineNeeds.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/Field.h"

namespace tools::racesim {

namespace {

constexpr engine::Vec2 kForward{0.0f, 1.0f};
// Across the ground from a button's centre within which the runner stands on it.
constexpr float kSteppedOn = 1.0f;

engine::Vec2 Toward(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec2 d(to.x - from.x, to.z - from.z);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length < 1e-3f ? kForward : d / length;
}

bool IsRoadMachine(CharacterStateType s) {
    return s == CharacterStateType::Drill || s == CharacterStateType::Mowing ||
           s == CharacterStateType::Motorcycle;
}

}  // namespace

// The 360 degrees and 0.2 s are written out by hand, so they must be changed together with the
// turn and decision constants.
const char* FairPlayer::Policy() {
    return "policy: fair player: the stick at full length turns at most 360 degrees a second and "
           "changes its decision every 0.2 s; it steers to its nearest own block, into its lane's "
           "machine once it carries the blocks the machine takes, forward through machines and "
           "transfers (backing out of a road machine it ran dry in) and on to the goal; Start, never "
           "the boost; Next, never the roulette; in-race ad items taken, the simulated ad completing";
}

engine::Vec2 FairPlayer::TurnToward(engine::Vec2 current, engine::Vec2 wanted, float maxRadians) {
    // Angles are measured from straight ahead: (0, 1) is 0 and positive turns go toward +x, which
    // is why x comes first in atan2 and sin gives x.
    const float from = std::atan2(current.x, current.y);
    if (wanted.x * wanted.x + wanted.y * wanted.y < 1e-12f) return {std::sin(from), std::cos(from)};
    constexpr float pi = std::numbers::pi_v<float>;
    // Wrapping picks the shorter way: from 170 to -170 degrees the raw difference is -340, which
    // becomes +20.
    float delta = std::atan2(wanted.x, wanted.y) - from;
    while (delta > pi) delta -= 2.0f * pi;
    while (delta <= -pi) delta += 2.0f * pi;
    const float to = from + std::clamp(delta, -maxRadians, maxRadians);
    return {std::sin(to), std::cos(to)};
}

bool FairPlayer::Reachable(engine::Vec3 at, engine::Vec2 heading, float radius, engine::Vec3 target) {
    const engine::Vec2 p(at.x, at.z);
    const engine::Vec2 t(target.x, target.z);
    // The two circles touch the runner on its left and right. At the origin heading (0, 1) with
    // radius 1.3 their centres are (-1.3, 0) and (1.3, 0): a target at (1, 0) is 0.3 from the
    // right one and out of reach, while (0, 3) is about 3.3 from both and can be reached.
    const engine::Vec2 left(-heading.y, heading.x);
    const float r2 = radius * radius;
    const engine::Vec2 a = t - (p + left * radius);
    const engine::Vec2 b = t - (p - left * radius);
    return glm::dot(a, a) >= r2 && glm::dot(b, b) >= r2;
}

engine::Vec2 FairPlayer::Decide(const CharacterModel& player, engine::Vec3 at, engine::Vec2 heading) {
    const CharacterStateType state = player.CurrentStateType.value();
    auto gimmick = player.CurrentGimmick;
    // In a road machine the stick pulls back only when no blocks are left and the gimmick is
    // incomplete; otherwise it pushes on.
    if (IsRoadMachine(state))
        return player.BlockCount.value() == 0 && gimmick && !gimmick->IsComplete ? engine::Vec2(0.0f, -1.0f)
                                                                                 : kForward;
    if (state != CharacterStateType::Normal && state != CharacterStateType::NeedleTrap) return kForward;
    if (!gimmick || !gimmick->StartTransform) return kForward;
    // Speed over turn rate is the radius of the tightest circle: 8 units a second over 6.28
    // radians a second gives about 1.27.
    const float radius = player.GetMovingSpeed(ParamKey::move_speed) / kTurnRadiansPerSecond;
    const engine::Vec3 start = gimmick->StartTransform->position();
    // While the start lies inside a turning circle the heading is held, which carries the runner
    // away until the start can be reached.
    auto toStart = [&] { return Reachable(at, heading, radius, start) ? Toward(at, start) : heading; };
    // Without the cap, a machine taking more blocks than the runner can carry would keep it
    // collecting for ever.
    const int need = std::min(game::race::BlocksTaken(*gimmick), player.LimitBlockCount);
    if (player.BlockCount.value() >= need) return toStart();

    // Buttons and own blocks compete on distance alone. AdItems also marks buttons as tried, so
    // that happens only while blocks are still being gathered.
    std::vector<engine::Vec3> targets = AdItems(player, at);
    if (auto blocks = BlockManager::I())
        for (const auto& b : blocks->FieldBlocks(player.FieldLevel.value(), false))
            if (b && !b->IsUsed.value() && b->CharacterID == player.CharacterID)
                targets.push_back(b->transform().position());
    float best = 1e30f;
    std::optional<engine::Vec3> target;
    for (const engine::Vec3& p : targets) {
        const float d = glm::dot(p - at, p - at);
        if (d < best && Reachable(at, heading, radius, p)) {
            best = d;
            target = p;
        }
    }
    // With no reachable target the runner keeps straight on, which changes what is reachable by
    // the next decision.
    return target ? Toward(at, *target) : heading;
}

std::vector<engine::Vec3> FairPlayer::AdItems(const CharacterModel& player, engine::Vec3 at) {
    std::vector<engine::Vec3> out;
    auto field = player.CurrentField;
    if (!field) return out;
    auto consider = [&](const engine::Component& item, bool got) {
        const engine::Vec3 p = item.transform().position();
        const uint64_t key = engine::Ref<const engine::Component>(&item).key();
        // Marking comes before the test below, so a button underfoot drops out in the same call
        // and stays out for this component's life, whether or not it was got.
        if (std::hypot(p.x - at.x, p.z - at.z) < kSteppedOn) tried_.insert(key);
        if (!got && !tried_.count(key)) out.push_back(p);
    };
    // Speed-up buttons are left out while a speed-up is running, and short cuts where the level
    // has no portal pair.
    if (!player.IsSpeedUp())
        for (const auto& item : field->gameObject().getComponentsInChildren<SpeedUpItem>())
            consider(*item, item->_isGotItem);
    if (ShortCutItem::PortalPairOf(player.FieldLevel.value()))
        for (const auto& item : field->gameObject().getComponentsInChildren<ShortCutItem>())
            consider(*item, item->_isGotItem);
    return out;
}

void FairPlayer::update() {
    auto characters = CharacterManager::I();
    auto player = characters ? characters->GetPlayerPresenter() : engine::Ref<CharacterPresenter>();
    if (!player || !player->Model) return;
    if (engine::Time::time() >= nextDecision_) {
        wanted_ = Decide(*player->Model, player->transform().position(), stick_);
        // The tiny subtraction keeps rounding in the summed frame times from pushing a decision
        // one frame late. The initial -1 makes the first frame decide at once.
        nextDecision_ = engine::Time::time() + kDecisionSeconds - 1e-9;
    }
    // Turning runs every frame, not just on decisions: at 60 frames a second the stick moves at
    // most 6 degrees a frame, or 72 between two decisions.
    stick_ = TurnToward(stick_, wanted_, kTurnRadiansPerSecond * static_cast<float>(engine::Time::dt()));
    engine::Input::setJoystickOverride(stick_);
}

}  // namespace tools::racesim
