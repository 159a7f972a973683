/*
 * Plays several races in one headless engine and writes a line for each, then a summary line.
 * SetUp prepares a temporary data folder, an in-memory HTTP transport and the engine, and loads
 * the Loading scene. Run then steps the game frame by frame, either waiting for a new runner in
 * Ready or sampling the race under way. Failures end up in error_, which Run checks after each
 * step. The transport, the failure callback and the model caches belong to the process, so the
 * destructor has to clear them.
 */
#include "tools/racesim/RaceBatch.h"

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/data/model/DBModel.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/Screens.h"
#include "game/screens/loading/StartUpReport.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"
#include "platform/device/Device.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/sdk/Sdk.h"
#include "tools/common/MasterPack.h"
#include "tools/player/AutoPlayer.h"
#include "tools/racesim/BatchReport.h"
#include "tools/racesim/FairPlayer.h"
#include "tools/racesim/RaceHarness.h"

namespace tools::racesim {

namespace {

// The geo answer of a region without consent popups or an age question.
constexpr const char* kTimeZone = "Asia/Tokyo";
constexpr const char* kGeoAnswer = R"({"c":"JP","r":"13"})";

// Takes the place of an environment lookup and reports each variable as unset.
std::optional<std::string> NoEnv(const char*) {
    return std::nullopt;
}

std::string Mb(double mb) {
    return engine::text::fixed(mb, 1);
}

}  // namespace

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        // 6 is the length of "VmRSS:". The blanks after it are skipped by hand because from_chars
        // does not accept leading whitespace.
        const char* p = line.c_str() + 6;
        while (*p == ' ' || *p == '\t') ++p;
        long kb = 0;
        // Parsing stops at the blank before the unit; without digits kb stays 0.
        std::from_chars(p, line.c_str() + line.size(), kb);
        return static_cast<double>(kb) / 1024.0;
    }
    return 0;
}

// With 150 entries the first window covers indexes 20 to 119 and the last 50 to 149, so the two
// may overlap. With 50 entries they cover 20 to 49 and 0 to 49.
RssWindows RssOf(const std::vector<double>& mb) {
    constexpr size_t kWarmUp = 20, kWindow = 100;
    RssWindows w;
    if (mb.empty()) return w;
    // Up to 20 entries the warm-up is not skipped: the first window would be empty, and the end
    // iterator max_element returns for it must not be read.
    const size_t firstFrom = mb.size() > kWarmUp ? kWarmUp : 0;
    const size_t firstTo = std::min(mb.size(), firstFrom + kWindow);
    const size_t lastFrom = mb.size() > kWindow ? mb.size() - kWindow : 0;
    w.firstMb = *std::max_element(mb.begin() + firstFrom, mb.begin() + firstTo);
    w.lastMb = *std::max_element(mb.begin() + lastFrom, mb.end());
    return w;
}

// A capped race arrives with the outcome "None", so it counts as a race but not as a win and
// lowers the win rates.
void BatchSummary::Add(int order, const RaceResult& r, bool wasCapped) {
    ++races;
    const bool won = r.outcome == "Win";
    wins += won;
    if (order >= 3) {
        ++order3plus;
        wins3plus += won;
    }
    maxSeconds = std::max(maxSeconds, r.seconds);
    capped += wasCapped;
    // Strictly more than 120 s. A capped race counts with the cap as its time, so at a cap of 600
    // s it is included here too.
    over120 += r.seconds > 120.0;
    maxStillSeconds = std::max(maxStillSeconds, r.maxStillSeconds);
    kindsMet.insert(r.kinds.begin(), r.kinds.end());
}

std::string BatchSummary::Line() const {
    // No races gives 0.000 instead of a division by zero; 7 wins of 9 give 0.778.
    auto rate = [](int n, int of) { return engine::text::fixed(of ? static_cast<double>(n) / of : 0.0, 3); };
    std::string missing;
    // Going through AllKinds keeps the report order. A kind in kindsMet that is not in that list
    // does not show up in the line.
    for (const std::string& kind : RaceMeasure::AllKinds()) {
        if (kindsMet.count(kind)) continue;
        if (!missing.empty()) missing += ',';
        missing += kind;
    }
    const RssWindows rss = RssOf(rssMb);
    return "races=" + std::to_string(races) + " wins=" + std::to_string(wins) +
           " win_rate=" + rate(wins, races) + " win_rate_order3plus=" + rate(wins3plus, order3plus) +
           " max_seconds=" + engine::text::fixed(maxSeconds, 3) + " capped=" + std::to_string(capped) +
           " over_120=" + std::to_string(over120) +
           " max_still_seconds=" + engine::text::fixed(maxStillSeconds, 2) + " kinds_missing=" + missing +
           " rss_first_mb=" + Mb(rss.firstMb) + " rss_last_mb=" + Mb(rss.lastMb);
}

// The race under way: measured from its Ready to its result message.
struct RaceBatch::Race {
    // No stream is handed over: the batch writes its own line for each race.
    RaceTrace trace{nullptr};
    RaceMeasure measure;
    engine::Ref<CharacterPresenter> player;
    int stage = 0;
    int order = 0;
    bool capped = false;
};

// The stream is kept by reference and must outlive the batch.
RaceBatch::RaceBatch(RaceOptions options, int races, std::ostream& out)
    : options_(std::move(options)), races_(races), out_(out) {}

RaceBatch::~RaceBatch() {
    if (playerHook_) engine::removeFrameHook(playerHook_);
    // The callback captures this batch, so it must not stay behind once the batch is gone.
    StartUpReport::OnFailure = nullptr;
    app_.reset();
    platform::http::setTransport(nullptr);
    ClearCaches();
    if (!dataDir_.empty()) {
        // The overload with an error code does not throw, which a destructor must not do; a folder
        // that cannot be removed is left in place.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// Options of 7200 frames give a cap of 120 s; from 36000 frames on the cap stays at 600 s.
double RaceBatch::CapSeconds() const {
    return std::min(kCapSeconds, static_cast<double>(options_.frames) / 60.0);
}

// Returns false so that a setup step can store its reason and leave in one statement.
bool RaceBatch::Failed(std::string why) {
    error_ = std::move(why);
    return false;
}

// The policy agreed on an earlier launch, so the start-up asks nothing.
bool RaceBatch::StoreAgreement() {
    // Works on a model of its own, not the Singleton one that ForgetEarlierRuns has just emptied,
    // and passes the agreement on through storage.
    DBModel stored;
    if (stored.InitNow() != SQLiteHelper::kOk)
        return Failed("the data folder cannot be set up: " + stored.InitError());
    auto* info = stored.Player.PlayerInfo.Value();
    if (!info) return Failed("the data folder has no player row");
    info->IsAgreeServiceTerms = true;
    if (stored.Player.PlayerInfo.SaveAll() != SQLiteHelper::kOk)
        return Failed("the agreement cannot be stored");
    return true;
}

bool RaceBatch::SetUp() {
    engine::log::setEnabled(options_.log);
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the name of the new folder.
    std::string tpl = (tmp / "racesim-XXXXXX").string();
    if (ec || !mkdtemp(tpl.data()))
        return Failed(ec ? "no temporary folder for the races' data (TMPDIR: " + ec.message() + ")"
                         : "cannot make a temporary data folder " + tpl);
    // Set only once the folder exists, because the destructor deletes whatever dataDir_ names.
    dataDir_ = tpl;

    // The source folder lies directly in the assets folder: for "assets/master" the deployment
    // file is "assets/config/deployment.json".
    const std::filesystem::path assets = options_.source.parent_path();
    const std::filesystem::path deployment = assets / "config" / "deployment.json";
    // The file's own addresses: a variable of the shell must not send the batch elsewhere.
    DeploymentConfig config = DeploymentConfig::Load(deployment, NoEnv);
    // Must come before MasterMask is dereferenced below.
    if (!config.StartUpError.empty()) return Failed(config.StartUpError);
    const tools::PackResult pack =
        tools::BuildPublishedFiles(options_.source, *config.MasterMask, {options_.env});
    if (!pack.errors.empty()) return Failed(pack.errors.front());
    // The content service answered from memory: nothing leaves the process, and the answers come
    // in the same frames every run.
    auto transport = std::make_shared<platform::http::FakeTransport>();
    for (const auto& f : pack.files)
        transport->on(config.ContentRoot + f.path, platform::http::FakeReply::ok(f.bytes));
    transport->on(config.GeoRoot + "api/gkeae", platform::http::FakeReply::ok(kGeoAnswer));
    DeploymentConfig::SetCurrent(config);
    SdkConfig::Load(deployment, NoEnv);

    engine::AppConfig app;
    app.mode = engine::AppMode::Headless;
    app.seed = options_.seed;
    app.dataDir = dataDir_;
    app.assetsDir = assets;
    app.timeZone = kTimeZone;
    app.log = options_.log;
    app_ = std::make_unique<engine::App>(app);
    engine::log::setEnabled(options_.log);
    platform::http::setTransport(transport);
    KeyValueStoreUtility::SetPersistentDataPath(dataDir_.string());
    // A batch after another in one process starts as a new process would.
    ForgetEarlierRuns();
    std::string sdkError;
    if (!game::InstallRuntime(&sdkError)) return Failed(sdkError);
    platform::DeviceConfig device;
    device.headless = true;
    device.dataDir = dataDir_;
    device.timeZoneId = kTimeZone;
    platform::Device::configure(device);
    // Comes after ForgetEarlierRuns and before the Loading scene is loaded, since the start-up has
    // to find the agreement already stored.
    if (!StoreAgreement()) return false;

    // Only records the reason; Run sees the filled error_ after the step and returns 1.
    StartUpReport::OnFailure = [this](const StartUpReport::Failure& f) {
        error_ = "the start-up ended on \"" + f.title + "\": " + f.body;
    };
    game::content::RegisterAll();
    Screens::Register();
    engine::Scenes::load(std::string(GlobalSceneName::Loading));
    playerHook_ = player::AutoPlayer::Install([](engine::GameObject& go) { go.addComponent<FairPlayer>(); });
    return true;
}

int RaceBatch::Run() {
    if (!SetUp()) return 1;
    std::unique_ptr<Race> race;
    // The runner of the race just finished. Comparing against it keeps that runner from being
    // taken for the start of the next race; at first it is null, so the first runner passes.
    engine::Ref<CharacterPresenter> lastPlayer;
    double waitingSince = engine::Time::time();
    int done = 0;
    while (done < races_) {
        app_->step();
        if (!error_.empty()) return 1;
        if (engine::App::quitRequested()) {
            Failed("the game quit after " + std::to_string(done) + " races");
            return 1;
        }
        auto inGame = InGameManager::I();
        if (!race) {
            auto characters = CharacterManager::I();
            auto runner = characters ? characters->GetPlayerPresenter() : engine::Ref<CharacterPresenter>();
            // A race begins when the manager and a new runner exist and the state is still Ready,
            // so that trace and measure are attached before Playing.
            if (inGame && runner && runner != lastPlayer &&
                inGame->CurrentInGameState.value() == InGameState::Ready) {
                race = std::make_unique<Race>();
                race->player = runner;
                race->trace.Attach();
                race->measure.Attach();
                if (auto stages = Service::Stage(); stages && stages->NowStageDTO)
                    race->stage = stages->NowStageDTO->Id;
                race->order = Service::Player() ? Service::Player()->CurrentStageNum() : 0;
            } else if (engine::Time::time() - waitingSince > kBetweenRacesSeconds) {
                Failed("no race started within " + engine::text::fixed(kBetweenRacesSeconds, 0) +
                       " s of game time after race " + std::to_string(done));
                return 1;
            }
            // The first sample of a new race is taken after the next step.
            continue;
        }
        race->trace.Sample();
        race->measure.Sample();
        // The small tolerance catches a time that, through rounding of summed frame times, lies
        // just below the cap.
        if (!race->capped && race->trace.Seconds() >= CapSeconds() - 1e-9 && inGame) {
            // Ended as a loss so the batch goes on; counted as capped, not as decided.
            race->capped = true;
            inGame->SetInGameState(InGameState::Lose);
        }
        if (!race->trace.Finished()) continue;
        RaceResult r;
        // A capped race was forced to Lose above, so the trace's own result would be misleading.
        // It is reported as "None" with winner -1 and exactly the cap as its time; the measured
        // values are kept.
        r.outcome = race->capped ? "None" : race->trace.Outcome();
        r.winner = race->capped ? -1 : race->trace.Winner();
        r.seconds = race->capped ? CapSeconds() : race->trace.Seconds();
        r.blocksAtGoal = race->measure.BlocksAtGoal();
        r.bonusRate = race->measure.BonusRate();
        r.maxStillSeconds = race->measure.MaxStillSeconds();
        r.kinds = race->measure.Kinds();
        // Raised before the line is written, so the races are numbered from 1.
        ++done;
        out_ << RaceLine(done, race->stage, race->order, r) << '\n';
        summary_.Add(race->order, r, race->capped);
        // One entry per race, in order: RssOf relies on the index being the race number less one.
        summary_.rssMb.push_back(ResidentMb());
        lastPlayer = race->player;
        // Destroying the race also ends the subscriptions of its measure before the next one
        // attaches.
        race.reset();
        // The waiting limit applies to each gap separately, not to the whole batch.
        waitingSince = engine::Time::time();
    }
    out_ << summary_.Line() << '\n';
    return summary_.capped ? 2 : 0;
}

}  // namespace tools::racesim
