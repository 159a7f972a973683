/*
 * Turns a running race into trace lines and a final outcome. Attach subscribes once to the race
 * state, the broker and the runners listed at that moment; the callbacks then write each change as
 * it happens. Sample is polled after each frame for the positions, which no subscription reports.
 * The first Playing sets the start time that both Sample and Seconds count from, and the first Win
 * or Lose freezes the result.
 */
#include "tools/racesim/RaceTrace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/rx/Broker.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"

namespace tools::racesim {

void RaceTrace::Write(const std::string& body) {
    if (!out_) return;
    *out_ << "{\"frame\":" << engine::Time::frame() << ',' << body << "}\n";
}

double RaceTrace::Seconds() const {
    // Frozen once decided: frames run after the result no longer lengthen the time. Before play
    // has started it is 0.
    if (outcome_) return seconds_;
    return started_ ? engine::Time::time() - startTime_ : 0.0;
}

std::string RaceTrace::OutcomeLine() const {
    return "outcome=" + Outcome() + " winner=" + (winner_ >= 0 ? std::to_string(winner_) : std::string("-")) +
           " seconds=" + engine::text::fixed(Seconds(), 3);
}

namespace {
// The NPC standing in its goal state (the one whose arrival lost the race), -1 when none.
int GoalRunner() {
    auto characters = CharacterManager::I();
    if (!characters) return -1;
    // The first match in list order is taken. The player is skipped, so a player in the goal state
    // is not reported as the winner of a lost race.
    for (const auto& c : characters->CharacterList)
        if (c && c->Model && !c->Model->IsPlayer &&
            c->Model->CurrentStateType.value() == CharacterStateType::Goal)
            return c->Model->CharacterID;
    return -1;
}
}  // namespace

void RaceTrace::Sample() {
    // Before play startTime_ is still 0, so sampling then would use up the seconds of nextSample_
    // too early.
    if (!started_ || !out_) return;
    // A frame may cover more than one second at a time scale above 1: one sample for it.
    if (engine::Time::time() - startTime_ < nextSample_ - 1e-6) return;
    while (engine::Time::time() - startTime_ >= nextSample_ - 1e-6) nextSample_ += 1.0;
    // nextSample_ has already moved on here, so without a manager this second's sample is dropped,
    // not retried.
    auto characters = CharacterManager::I();
    if (!characters) return;
    for (const auto& presenter : characters->CharacterList) {
        if (!presenter || !presenter->Model) continue;
        const engine::Vec3 p = presenter->transform().position();
        Write("\"runner\":" + std::to_string(presenter->Model->CharacterID) + ",\"pos\":[" +
              engine::text::fixed(p.x, 3) + "," + engine::text::fixed(p.y, 3) + "," +
              engine::text::fixed(p.z, 3) + "]");
    }
}

// Call it once the managers and the runners exist: without a manager it subscribes to nothing, and
// runners added later get no lines. The callbacks hold this, so the object must not move while
// they are subscribed.
void RaceTrace::Attach() {
    auto inGame = InGameManager::I();
    auto characters = CharacterManager::I();
    if (!inGame || !characters) return;
    inGame->CurrentInGameState
        .subscribeSkipCurrent([this](const InGameState& s) {
            Write("\"race\":\"" + std::string(ToString(s)) + "\"");
            // A later return to Playing keeps the first start time.
            if (s == InGameState::Playing && !started_) {
                started_ = true;
                startTime_ = engine::Time::time();
            }
            if ((s == InGameState::Win || s == InGameState::Lose) && !outcome_) {
                outcome_ = s == InGameState::Win ? "Win" : "Lose";
                seconds_ = engine::Time::time() - startTime_;
                // A win is credited to runner 0. On a loss the NPC must already be in its goal
                // state when Lose arrives, or the winner stays -1 and prints as "-".
                winner_ = s == InGameState::Win ? 0 : GoalRunner();
            }
        })
        .addTo(subscriptions_);
    engine::Broker::receive()
        .subscribe([this](const std::string& topic) {
            Write("\"message\":\"" + topic + "\"");
            // Kept apart from outcome_: the state change decides the race, this message marks it
            // finished.
            if (topic == "Clear" || topic == "GameOver") finished_ = true;
        })
        .addTo(subscriptions_);
    for (const auto& presenter : characters->CharacterList) {
        if (!presenter || !presenter->Model) continue;
        auto model = presenter->Model;
        const std::string runner = "\"runner\":" + std::to_string(model->CharacterID) + ',';
        model->CurrentStateType
            .subscribeSkipCurrent([this, runner](const CharacterStateType& t) {
                Write(runner + "\"state\":\"" + std::string(ToString(t)) + "\"");
            })
            .addTo(subscriptions_);
        model->BlockCount
            .subscribeSkipCurrent(
                [this, runner](const int& n) { Write(runner + "\"blocks\":" + std::to_string(n)); })
            .addTo(subscriptions_);
        model->FieldLevel
            .subscribeSkipCurrent(
                [this, runner](const int& n) { Write(runner + "\"field\":" + std::to_string(n)); })
            .addTo(subscriptions_);
    }
}

}  // namespace tools::racesim
