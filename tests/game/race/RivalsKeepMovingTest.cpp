// Whole races of every shipped stage, the player standing idle or driven by racesim's built-in
// player, watched frame by frame: while the race is on no rival stands in one place in Normal
// for more than 3 s of game time, and a rival back in Normal after a fall, a machine, a transfer
// or a warp is moving again within 1 s. (Asserting only the winner let every rival freeze.)
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/CompositeDisposable.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "support/TempDir.h"
#include "tools/racesim/RaceSim.h"

namespace {

namespace fs = std::filesystem;

// Game seconds a rival in Normal may stand within kPlace of one point.
constexpr double kLongestStill = 3.0;
// Game seconds after a return to Normal by which a rival must have moved kMoved.
constexpr double kBackWithin = 1.0;
constexpr float kPlace = 0.5f;
constexpr float kMoved = 0.25f;

enum class Player { Idle, BuiltIn };

float Apart(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// What one rival did since it last came into Normal, as the checks need it.
struct Rival {
    CharacterStateType last = CharacterStateType::Ready;
    bool inNormal = false;
    bool stillReported = false;
    engine::Vec3 anchor{0.0f};
    double anchorSince = 0;
    // The return to Normal still waiting to be seen moving.
    bool waiting = false;
    CharacterStateType returnedFrom = CharacterStateType::Ready;
    engine::Vec3 returnedAt{0.0f};
    double returnedSince = 0;
};

struct Watched {
    std::vector<std::string> faults;
    std::map<CharacterStateType, int> returns;  // returns to Normal, by the state left, seen moving
    std::string outcome;
};

std::string Where(engine::Vec3 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.z << ")";
    return s.str();
}

Watched WatchRace(int stage, Player player, const testsupport::TempDir& tmp) {
    tools::racesim::RaceOptions o;
    o.stageId = stage;
    o.seed = 1;
    o.source = fs::path(VOLTKIN_SOURCE_DIR) / "assets/master";
    if (player == Player::Idle) o.inputFile = tmp.write("idle.txt", "# the player never steers\n").string();
    engine::log::setEnabled(false);
    tools::racesim::RaceSession session(o, nullptr);
    Watched w;
    if (!session.Build()) {
        w.faults.push_back(session.Error());
        return w;
    }
    auto fault = [&](const std::string& line) {
        if (w.faults.size() < 8) w.faults.push_back(line);
    };
    // A warp passes through Void and back to Normal inside one call, so returns are taken from
    // the state changes themselves, not from what a frame ends in.
    std::map<int, Rival> rivals;
    engine::CompositeDisposable watching;
    for (const auto& presenter : CharacterManager::I()->CharacterList) {
        if (!presenter || !presenter->Model || presenter->Model->IsPlayer) continue;
        Rival& r = rivals[presenter->Model->CharacterID];
        presenter->Model->CurrentStateType
            .subscribeSkipCurrent([&r, presenter](const CharacterStateType& state) {
                const bool normal = state == CharacterStateType::Normal;
                if (normal && r.last != CharacterStateType::Ready) {
                    r.waiting = true;
                    r.returnedFrom = r.last;
                    r.returnedAt = presenter->transform().position();
                    r.returnedSince = engine::Time::time();
                }
                if (!normal) r.waiting = false;
                r.inNormal = normal;
                r.last = state;
                r.anchor = presenter->transform().position();
                r.anchorSince = engine::Time::time();
                r.stillReported = false;
            })
            .addTo(watching);
    }
    session.Start();
    while (session.Step()) {
        auto inGame = InGameManager::I();
        const bool playing = inGame && inGame->IsPlaying();
        const double now = engine::Time::time();
        for (const auto& presenter : CharacterManager::I()->CharacterList) {
            if (!presenter || !presenter->Model || presenter->Model->IsPlayer) continue;
            const CharacterModel& m = *presenter->Model;
            Rival& r = rivals[m.CharacterID];
            const engine::Vec3 at = presenter->transform().position();
            if (!r.inNormal || !playing) {
                r.waiting = false;
                r.anchor = at;
                r.anchorSince = now;
                continue;
            }
            const std::string who = "NPC " + std::to_string(m.CharacterID);
            if (Apart(at, r.anchor) > kPlace) {
                r.anchor = at;
                r.anchorSince = now;
                r.stillReported = false;
            } else if (now - r.anchorSince > kLongestStill && !r.stillReported) {
                r.stillReported = true;
                fault(who + " stands in Normal at " + Where(at) + " from " + std::to_string(r.anchorSince) +
                      " s for more than 3 s (blocks " + std::to_string(m.BlockCount.value()) + ", field " +
                      std::to_string(m.FieldLevel.value()) + ")");
            }
            if (!r.waiting) continue;
            if (Apart(at, r.returnedAt) > kMoved) {
                r.waiting = false;
                ++w.returns[r.returnedFrom];
            } else if (now - r.returnedSince > kBackWithin + 1e-6) {
                r.waiting = false;
                fault(who + " back in Normal from " + std::string(ToString(r.returnedFrom)) + " at " +
                      std::to_string(r.returnedSince) + " s has not moved 1 s later");
            }
        }
    }
    watching.dispose();
    w.outcome = session.Result().outcome;
    return w;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += "\n  " + s;
    return out;
}

class RivalsKeepMoving : public ::testing::TestWithParam<int> {};

// Both races of a stage in one case: between them rivals come out of its machines or transfers,
// so the return check has something to check on every stage.
TEST_P(RivalsKeepMoving, NoRivalStandsInNormalAndEveryReturnMovesAgain) {
    const int stage = GetParam();
    testsupport::TempDir tmp("voltkin-rivals");
    int machinesAndTransfers = 0;
    for (const Player player : {Player::Idle, Player::BuiltIn}) {
        const char* who = player == Player::Idle ? "idle player" : "built-in player";
        const Watched w = WatchRace(stage, player, tmp);
        EXPECT_TRUE(w.faults.empty())
            << "stage " << stage << ", " << who << " (" << w.outcome << "):" << Lines(w.faults);
        for (const auto& [from, n] : w.returns)
            if (from != CharacterStateType::FallDown && from != CharacterStateType::Void &&
                from != CharacterStateType::NeedleTrap)
                machinesAndTransfers += n;
    }
    EXPECT_GT(machinesAndTransfers, 0) << "stage " << stage << ": no rival came out of a machine or transfer";
}

INSTANTIATE_TEST_SUITE_P(Shipped, RivalsKeepMoving, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "stage" + std::to_string(info.param);
                         });

}  // namespace
