/*
 * Collects what happens in one race by two routes. Attach subscribes to the player's state and
 * field level and to the race state, and notes the runners, gates and ad flags present at that
 * moment. Sample then compares those notes with the game once a frame, for the things that are
 * polled. The subscriptions hold a pointer to the measure, so it must stay at its address until
 * Detach or its destruction.
 */
#include "tools/racesim/RaceMeasure.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/item/gate/GateItem.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/stage/StageManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/StageService.h"

namespace tools::racesim {

namespace {

std::string GateKind(GateItemType t) {
    switch (t) {
        case GateItemType::Plus:
            return "PlusGate";
        case GateItemType::Minus:
            return "MinusGate";
        case GateItemType::Multiplied:
            return "MultipliedGate";
        case GateItemType::Divided:
            return "DividedGate";
    }
    // Reached only by a value outside the four cases; "Gate" is not in AllKinds, so the summary
    // does not look for it.
    return "Gate";
}

// The states whose entry is a kind of the course met.
bool IsKindState(CharacterStateType t) {
    switch (t) {
        case CharacterStateType::Drill:
        case CharacterStateType::Mowing:
        case CharacterStateType::Motorcycle:
        case CharacterStateType::Elevator:
        case CharacterStateType::Ship:
        case CharacterStateType::BridgeOnly:
        case CharacterStateType::CarSlope:
        case CharacterStateType::Gondora:
        case CharacterStateType::Trolley:
        case CharacterStateType::SlopeJump:
        case CharacterStateType::Trampoline:
        case CharacterStateType::NeedleTrap:
        case CharacterStateType::ShortCut:
            return true;
        default:
            return false;
    }
}

// Height is ignored: from (0, 5, 0) to (3, 0, 4) the distance is 5.
float Across(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

// Anchored at x = 0 at second 10, a runner at x = 0.3 at second 12 gets 2. At x = 0.5 at second 13
// the anchor moves there and the result is 0. Swaying around the anchor therefore counts as
// standing.
double StillClock::Update(engine::Vec3 at, bool counting, double now) {
    if (!counting || !counting_ || Across(at, anchor_) >= kWithin) {
        anchor_ = at;
        since_ = now;
        counting_ = counting;
        return 0;
    }
    return now - since_;
}

// The names must match those from GateKind and ToString, as the summary compares them as text.
const std::vector<std::string>& RaceMeasure::AllKinds() {
    static const std::vector<std::string> kinds{
        "Drill",       "Mowing",     "Motorcycle", "Elevator",   "Ship",     "BridgeOnly", "CarSlope",
        "Gondora",     "Trolley",    "SlopeJump",  "Trampoline", "PlusGate", "MinusGate",  "MultipliedGate",
        "DividedGate", "NeedleTrap", "SpeedUp",    "ShortCut",   "AdsFlag"};
    return kinds;
}

// Things created after this call are not measured. Without a player the runners are still timed,
// but gates, flags and subscriptions are left out.
void RaceMeasure::Attach() {
    auto characters = CharacterManager::I();
    if (!characters) return;
    for (const auto& presenter : characters->CharacterList) {
        if (!presenter || !presenter->Model) continue;
        Runner r;
        // Only the id is kept; Sample looks the presenter up anew each frame and skips a runner
        // that is gone.
        r.id = presenter->Model->CharacterID;
        runners_.push_back(r);
    }
    auto player = characters->GetPlayerPresenter();
    if (!player || !player->Model) return;
    auto model = player->Model;
    model->CurrentStateType
        .subscribeSkipCurrent([this](const CharacterStateType& t) {
            if (IsKindState(t)) kinds_.insert(std::string(ToString(t)));
        })
        .addTo(subscriptions_);
    model->FieldLevel
        .subscribeSkipCurrent([this, model](const int& level) {
            // The goal is the last field: with five fields it is level 4. Only the first entry is
            // stored, so later changes of level do not overwrite the count.
            auto stage = StageManager::I();
            if (stage && level == static_cast<int>(stage->FieldList.size()) - 1 && !blocksAtGoal_)
                blocksAtGoal_ = model->BlockCount.value();
        })
        .addTo(subscriptions_);
    if (auto inGame = InGameManager::I()) {
        inGame->CurrentInGameState
            .subscribeSkipCurrent([this](const InGameState& s) {
                // The rate is read at the moment of the first Win and then kept.
                if (s != InGameState::Win || bonusRate_) return;
                if (auto stages = Service::Stage()) bonusRate_ = stages->BonusRate;
            })
            .addTo(subscriptions_);
    }
    for (const auto& g : model->MyGimmickList)
        if (g) flags_.push_back({g, g->IsAdsFlag});
    // Gates of later fields stay hidden until their blocks are laid, so inactive ones count too.
    engine::World::visitObjects([this](engine::GameObject& go) {
        // Notes whether the gate was already taken, so that only gates taken from now on count.
        if (auto gate = go.getComponent<GateItem>()) gates_.push_back({gate, gate->_isGotItem});
        return true;
    });
}

void RaceMeasure::Sample() {
    auto characters = CharacterManager::I();
    auto inGame = InGameManager::I();
    if (!characters) return;
    const bool playing = inGame && inGame->IsPlaying();
    const double now = engine::Time::time();
    for (Runner& r : runners_) {
        auto presenter = characters->GetCharacterPresenterByCharacterId(r.id);
        if (!presenter || !presenter->Model) continue;
        const bool normal = presenter->Model->CurrentStateType.value() == CharacterStateType::Normal;
        // Outside Playing or Normal the clock is still updated, with counting off, so that the
        // next stand starts from zero.
        maxStill_ =
            std::max(maxStill_, r.still.Update(presenter->transform().position(), playing && normal, now));
    }
    for (Gate& g : gates_) {
        if (!g.gate || g.taken || !g.gate->_isGotItem) continue;
        g.taken = true;
        kinds_.insert(GateKind(g.gate->GateType()));
    }
    for (Flag& f : flags_) {
        if (!f.gimmick) continue;
        // A flag counts when it goes from up to down between two samples; one that was never up
        // does not count.
        if (f.up && !f.gimmick->IsAdsFlag) kinds_.insert("AdsFlag");
        f.up = f.gimmick->IsAdsFlag;
    }
    if (auto player = characters->GetPlayerPresenter(); player && player->Model && player->Model->IsSpeedUp())
        kinds_.insert("SpeedUp");
}

}  // namespace tools::racesim
