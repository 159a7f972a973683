/*
 * Starts the game's first scene and turns what the game reports into lines of text. startGame sets
 * the hooks, subscribes to race results and only then loads the scene, so that no early report is
 * lost. A failed start-up comes back through the failure hook, which sets a file-wide flag;
 * startUpEndedOnFailure hands that flag to the caller after the frame loop. Lines are flushed one
 * by one, so a reader on a pipe sees them as they happen.
 */
#include "app/StartupRun.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Scenes.h"
#include "engine/rx/Disposable.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/constants/GlobalWord.h"
#include "game/data/model/DBModel.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/Screens.h"
#include "game/screens/common/GameScenes.h"
#include "game/screens/ingame/InGameResults.h"
#include "game/screens/loading/StartUpReport.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/version/VersionService.h"

namespace app {

void sayStartUp(const std::string& line) {
    std::printf("start-up: %s\n", line.c_str());
    std::fflush(stdout);
}

// Returns the code so that a caller can report and leave in one statement. It does not set the
// failure flag.
int startUpFailed(const std::string& why) {
    std::fprintf(stderr, "voltkin: %s\n", why.c_str());
    std::fflush(stderr);
    return 1;
}

namespace {

// Set by the failure hook and cleared at each startGame. Unusable deployment settings do not set
// it; startGame returns false for those.
bool failed = false;

// scheme://host[:port]/ of an address.
std::string originOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t slash = url.find('/', scheme + 3);
    return slash == std::string::npos ? url + "/" : url.substr(0, slash + 1);
}

// Three levels of detail: no recorded failure gives a general sentence, an unreachable service is
// named by its origin only, and any other problem names the full file address.
std::string masterFailureText(const std::optional<MasterFailure>& failure) {
    if (!failure) return "the master data could not be loaded";
    // Only when nothing answered is the network the likely cause.
    if (failure->unreachable) {
        return "the content service at " + originOf(failure->url) + " " + failure->problem + ": " +
               std::string(GlobalWord::FailDownloadMasterdataWord) + " (is the content service running?)";
    }
    return "the master file " + failure->url + " " + failure->problem;
}

// Asks the game's services at the moment of failure. The game manager and the version service may
// be absent then, so both are tested and have a general text to fall back on.
std::string causeOf(StartUpReport::End end) {
    switch (end) {
        case StartUpReport::End::SavedDataError: {
            auto gm = QFGameManager::I();
            return gm ? gm->StartUpError() : std::string("the local data could not be set up");
        }
        case StartUpReport::End::MasterDataError:
            return masterFailureText(Singleton<DBModel>::I().MasterLoadFailure());
        case StartUpReport::End::ForceUpdate: {
            auto version = Service::Version();
            if (!version) return "this version is below the version master's minimum";
            return "this version (" + version->AppVersion() +
                   ") is below the version master's minimum; the store page is " + version->ForceUpdateLink();
        }
    }
    // Reached only by a value with no case above; the cause is then empty.
    return {};
}

void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Sixteen characters hold any 32-bit int, the longest being "-2147483648" with eleven, so the
// error code can be ignored. to_chars writes no terminator, hence the string is built from the
// range.
std::string Number(int v) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return std::string(buf, end);
}

// "result: Clear stage=1 coins=145"
std::string ResultLine(const InGameResult& r) {
    // A result type other than the two named ones is still printed, as "Other".
    const char* type = r.Type == ResultType::Clear      ? "Clear"
                       : r.Type == ResultType::GameOver ? "GameOver"
                                                        : "Other";
    return "result: " + std::string(type) + " stage=" + Number(r.Stage) + " coins=" + Number(r.Coins);
}

// Kept at file scope so that the subscription can outlive startGame and be disposed by a later
// call.
engine::Disposable results;

}  // namespace

bool startUpEndedOnFailure() {
    return failed;
}

bool startGame(bool headless) {
    failed = false;
    // Without its addresses and mask nothing can be downloaded: name the setting that is wrong
    // rather than fail later on a download.
    if (const std::string& why = DeploymentConfig::Current().StartUpError; !why.empty()) {
        startUpFailed(why);
        return false;
    }
    StartUpReport::OnStep = [](std::string_view line) { sayStartUp(std::string(line)); };
    // headless is captured by value because the hook runs after startGame has returned. With a
    // window only the flag is set and the run goes on, leaving the popup on screen.
    StartUpReport::OnFailure = [headless](const StartUpReport::Failure& f) {
        failed = true;
        if (!headless) return;
        // The popup's button, headless: its text and the cause, then exit 1.
        startUpFailed(f.title + ": " + f.body);
        // A second line of its own, after the popup's text, each with the "voltkin:" prefix.
        startUpFailed(causeOf(f.end));
        // Asks the frame loop in runVoltkin to end; the loop checks for this before its next step.
        engine::App::quit(1);
    };
    QFPopupManager::OnPopupOpened = [](std::string_view name) { printLine("popup: " + std::string(name)); };
    GameScenes::OnLoaded = [](std::string_view name) {
        std::string line = "scene: " + std::string(name);
        // Only this scene gets a stage, read when the scene reports itself loaded; without a
        // player service it prints stage=0.
        if (name == GlobalSceneName::InGame)
            line += " stage=" + Number(Service::Player() ? Service::Player()->CurrentStageNum() : 0);
        printLine(line);
    };
    // Drops the subscription of an earlier call first, or each race would be printed twice.
    results.dispose();
    results = InGameResults::OnResult().subscribe([](const InGameResult& r) { printLine(ResultLine(r)); });
    // Registered before the load below, which asks for a scene by name.
    Screens::Register();
    engine::Scenes::load(std::string(GlobalSceneName::Loading));
    return true;
}

}  // namespace app
