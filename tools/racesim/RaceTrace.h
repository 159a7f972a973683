#pragma once
// The race as one JSON object per line, each stamped with its frame:
//   {"frame":F,"race":"Playing"}                race state changes
//   {"frame":F,"runner":R,"state":"Normal"}     runner state changes
//   {"frame":F,"runner":R,"blocks":B}           block counts
//   {"frame":F,"runner":R,"field":L}            field levels
//   {"frame":F,"runner":R,"pos":[x,y,z]}        each runner's position, once a game second of
//                                               play (so a runner standing still shows)
//   {"frame":F,"message":"Clear"}               broker messages
// and, last, the outcome line "outcome=<Win|Lose|None> winner=<runner id or -> seconds=<s>":
// the race's result, the runner that reached the goal first, and the game seconds from the start
// of play to the result (to the end of the run when it was capped before one).
#include <optional>
#include <ostream>
#include <string>

#include "engine/rx/CompositeDisposable.h"

namespace tools::racesim {

class RaceTrace {
public:
    // out may be null: the trace then only keeps the outcome.
    explicit RaceTrace(std::ostream* out) : out_(out) {}

    // Subscribes to the race state, the broker and every runner of the race.
    void Attach();
    void Detach() { subscriptions_.dispose(); }
    // After each frame: the positions, when another whole game second of play has passed.
    void Sample();

    bool Decided() const { return outcome_.has_value(); }
    // A broker result message has been published.
    bool Finished() const { return finished_; }
    std::string Outcome() const { return outcome_.value_or("None"); }
    int Winner() const { return winner_; }
    // Game seconds from the start of play to the result; without a result yet, to now.
    double Seconds() const;
    std::string OutcomeLine() const;

private:
    void Write(const std::string& body);

    std::ostream* out_;
    engine::CompositeDisposable subscriptions_;
    std::optional<std::string> outcome_;
    int winner_ = -1;
    double startTime_ = 0;
    double seconds_ = 0;
    bool started_ = false;
    bool finished_ = false;
    double nextSample_ = 1.0;
};

}  // namespace tools::racesim
