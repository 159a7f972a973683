/*
 * Runs a single race without the screens around it. Build creates the engine, the data, the
 * services, the player and the course, Start sets the race to Playing, and Step advances one frame
 * and samples the trace and the measure. Result can be read at any point, also after a failed
 * Build, when it carries the error. RunRace shows the required order.
 */
#include "tools/racesim/RaceSim.h"

#include <stdlib.h>

#include <chrono>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/window/SdlWindow.h"
#include "engine/window/WindowedMode.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/data/master/RaceValueBounds.h"
#include "game/data/model/DBModel.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/scene/InGameRaceScene.h"
#include "game/services/ads/AdService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/StageService.h"
#include "platform/sdkscreens/SdkScreens.h"
#include "tools/player/DefaultPlayer.h"
#include "tools/player/InputFile.h"
#include "tools/racesim/FairPlayer.h"
#include "tools/racesim/RaceHarness.h"

namespace tools::racesim {

using player::DefaultPlayer;
using player::InputFileLoad;
using player::LoadInputScript;

namespace {

const StageDTO* FindStage(int id) {
    for (const auto& s : Singleton<DBModel>::I().Game.Stage.Values())
        if (s.Id == id) return &s;
    return nullptr;
}

// The first order that plays the stage; one made up from the stage alone when none does.
StageOrderDTO OrderFor(const StageDTO& stage) {
    for (const auto& o : Singleton<DBModel>::I().Game.StageOrder.Values())
        if (o.StageId == stage.Id) return o;
    StageOrderDTO made;
    // Takes the stage's id as the order's id, which Build then gives the player row as its stage
    // number.
    made.Id = stage.Id;
    made.StageId = stage.Id;
    made.IsNpcEnterGoal = 1;
    return made;
}

}  // namespace

RaceSession::RaceSession(RaceOptions options, std::ostream* trace)
    : options_(std::move(options)), traceOut_(trace), trace_(trace) {}

// Trace and measure let go of the game before the engine is destroyed; the caches and the data
// folder go last.
RaceSession::~RaceSession() {
    trace_.Detach();
    measure_.Detach();
    app_.reset();
    ClearCaches();
    if (!dataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// Returns false at the first failure with the reason in error_. Whatever exists by then is cleaned
// up by the destructor.
bool RaceSession::Build() {
    // The throwing overload would end the program on a TMPDIR that names no folder.
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    std::string tpl = (tmp / "racesim-XXXXXX").string();
    if (ec || !mkdtemp(tpl.data())) {
        error_ = ec ? "no temporary folder for the race's data (TMPDIR: " + ec.message() + ")"
                    : "cannot make a temporary data folder " + tpl;
        return false;
    }
    dataDir_ = tpl;
    engine::AppConfig config;
    config.mode = options_.windowed ? engine::AppMode::Windowed : engine::AppMode::Headless;
    config.seed = options_.seed;
    config.dataDir = dataDir_;
    config.assetsDir = options_.source.parent_path();
    config.timeZone = "UTC";
    config.log = options_.log;
    config.fixedFrameSeconds = options_.fixedFrameSeconds;
    app_ = std::make_unique<engine::App>(config);
    engine::log::setEnabled(options_.log);
    if (options_.windowed) {
        // Asked first, so that the usual failure is this program's one line.
        if (std::string why; !engine::window::displayAvailable(&why)) {
            error_ = why;
            return false;
        }
        engine::window::install();
        if (!app_->openWindow()) {  // it has said why on stderr
            error_ = "the race needs the window";
            return false;
        }
    }
    game::InstallRuntime();
    game::content::RegisterAll();

    const MasterLoad master = LoadGameMaster(options_.source, options_.env);
    if (!master.ok) {
        error_ = master.error;
        return false;
    }
    const StageDTO* stage = FindStage(options_.stageId);
    if (!stage) {
        error_ = "no stage " + std::to_string(options_.stageId) + " in the master data";
        return false;
    }
    const StageOrderDTO order = OrderFor(*stage);
    // The player's stage number is the order's id, not the stage's id; the two can differ.
    ResetPlayer(order.Id, options_.userId);
    CreateServices();
    CreateFrameworkManagers();
    // The fair player takes the race's ad items, so its ads must be able to show.
    if ((options_.windowed && options_.ads) || options_.player == PlayerKind::Fair) StartAds();
    // Set directly, because no screen chooses the stage here.
    if (auto stages = Service::Stage()) stages->NowStageDTO = *stage;

    // Nothing held over from an earlier race of this process (the built-in player's last steer).
    engine::Input::reset();
    // An input file takes precedence: no built-in player is created then, even when the fair
    // player was asked for.
    if (options_.inputFile) {
        InputFileLoad input = LoadInputScript(*options_.inputFile, {.lastFrame = options_.frames});
        if (!input.script) {
            error_ = input.error;
            return false;
        }
        engine::Input::setScript(std::move(*input.script));
    } else if (options_.player == PlayerKind::Fair) {
        engine::GameObject::create("FairPlayer")->addComponent<FairPlayer>();
    } else {
        engine::GameObject::create("DefaultPlayer")->addComponent<DefaultPlayer>();
    }

    // Counts the content rows of this stage, as each match adds 1. The check comes before the
    // course is built, so a race that could not end is refused with a reason.
    size_t rows = 0;
    for (const auto& row : Singleton<DBModel>::I().Game.StageContent.Values())
        rows += row.StageId == stage->Id;
    if (auto why = game::RaceValueBounds::UndecidableBecause(stage->NpcIdList, rows)) {
        error_ = "the race of stage " + std::to_string(options_.stageId) + " cannot be decided: " + *why;
        return false;
    }

    game::race::BuildInGameRace();
    if (auto inGame = InGameManager::I()) inGame->SetInGameState(InGameState::Ready);
    // Only SetUpRace is timed, not the loading of the data or the building of the scene.
    const auto t0 = std::chrono::steady_clock::now();
    const bool built = game::race::SetUpRace(order, *stage);
    setUpSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!built) {
        error_ = "the race of stage " + std::to_string(options_.stageId) + " cannot be set up";
        return false;
    }
    // Attached only now, because the measure notes the runners and gates that exist at this
    // moment.
    trace_.Attach();
    measure_.Attach();
    return true;
}

void RaceSession::StartAds() {
    // As the start-up does: the SDK screens over the window, the ad SDK started and waited for,
    // so the race's rewarded ads and automatic interstitials show in the window.
    if (options_.windowed) platform::sdkscreens::install();
    auto ad = Service::Ad();
    if (!ad) return;
    ad->InitSdk(nullptr);
    // Waits at most kAdStartFrames frames and also stops when the game is to quit. These frames
    // run before the race and do not count in steps_. A failed start only gives a warning.
    if (!app_->runUntil([&] { return ad->IsMaxInitialized() || engine::App::quitRequested(); },
                        kAdStartFrames))
        engine::log::warn("racesim: the ad SDK did not start; the race's ads fail at once");
}

void RaceSession::Start() {
    if (auto inGame = InGameManager::I()) inGame->SetInGameState(InGameState::Playing);
}

// Returns whether another step is due. With a limit of 3 frames the first two calls return true,
// and the third still runs its frame but returns false.
bool RaceSession::Step() {
    if (trace_.Finished() || steps_ >= options_.frames || engine::App::quitRequested()) return false;
    // Screenshot frames count from 1, and the capture is requested before the step that produces
    // the frame: frame 1 belongs to the first call, when steps_ is still 0.
    for (const auto& shot : options_.screenshots)
        if (shot.frame == steps_ + 1) engine::Screen::capture(shot.path);
    app_->step();
    ++steps_;
    trace_.Sample();
    measure_.Sample();
    return !trace_.Finished() && steps_ < options_.frames && !engine::App::quitRequested();
}

RaceResult RaceSession::Result() const {
    RaceResult r;
    r.frames = steps_;
    // After a failed Build only the frame count and the error are filled in; the other fields keep
    // their defaults.
    if (!error_.empty()) {
        r.error = error_;
        return r;
    }
    r.outcome = trace_.Outcome();
    r.winner = trace_.Winner();
    r.seconds = trace_.Seconds();
    // 0 for a decided race, 2 for one that ended without a decision, for example at the frame
    // limit.
    r.exitCode = trace_.Decided() ? 0 : 2;
    r.blocksAtGoal = measure_.BlocksAtGoal();
    r.bonusRate = measure_.BonusRate();
    r.maxStillSeconds = measure_.MaxStillSeconds();
    r.kinds = measure_.Kinds();
    // Comes last because an exit code of the engine outranks the race's own, even for a decided
    // race.
    if (engine::App::exitCode() != 0) r.exitCode = engine::App::exitCode();  // the window failed
    return r;
}

RaceResult RunRace(const RaceOptions& options, std::ostream* trace) {
    RaceSession session(options, trace);
    // The outcome line is left out here, as there was no race to report.
    if (!session.Build()) return session.Result();
    session.Start();
    while (session.Step()) {
    }
    RaceResult result = session.Result();
    if (trace) *trace << session.Trace().OutcomeLine() << '\n';
    return result;
}

}  // namespace tools::racesim
