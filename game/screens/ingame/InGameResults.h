#pragma once
// Tells whoever listens (the program prints it) how each result of the "InGame" scene ended:
// published once per result, when its sequence is about to load the next "InGame", with the
// coins the player was paid for it (the panel's or the automatic clear's payment; 0 when nothing
// was paid).
#include "engine/rx/Observable.h"
#include "game/screens/ingame/ResultType.h"

struct InGameResult {
    ResultType Type = ResultType::Clear;
    int Stage = 0;  // the stage number the result was raced on
    int Coins = 0;

    bool operator==(const InGameResult&) const = default;
};

class InGameResults {
public:
    static engine::Observable<InGameResult> OnResult();
    static void Publish(const InGameResult& result);
};
