/*
 * Sets up and resets the simulated SDKs as a group. configure() points the event log at the data
 * folder, picks a script and loads it; the text is parsed and each section is handed to its sim.
 * Failures come back as false, with a warning and an optional error text from the file steps.
 * resetAll() undoes scripts and state but leaves the log path alone.
 */
#include "platform/sdk/Sdk.h"

#include <optional>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "platform/fs/Files.h"
#include "platform/json/Json.h"
#include "platform/sdk/Delivery.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ScriptJson.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/sdk/appplatform/AppPlatform.h"
#include "platform/sdk/attribution/Attribution.h"
#include "platform/sdk/gameanalytics/GameAnalytics.h"
#include "platform/sdk/haptics/Haptics.h"
#include "platform/sdk/notifications/Notifications.h"
#include "platform/sdk/review/Review.h"

namespace platform::sdk {

bool configure(const std::filesystem::path& dataDir, const std::filesystem::path& scriptFile,
               std::string* error) {
    const std::filesystem::path log =
        dataDir.empty() ? std::filesystem::path{} : dataDir / EventLog::kFileName;
    // A log path that exists as something else ends the set-up here, before the script is looked
    // for, so the sims keep what they had.
    if (const std::string kind = fs::nonRegularKind(log); !log.empty() && !kind.empty()) {
        setEventLogPath({});
        const std::string why = "the SDK event log " + log.string() + " is " + kind + ", not a regular file";
        engine::log::warn("sdk: " + why);
        if (error) *error = why;
        return false;
    }
    setEventLogPath(log);
    const std::filesystem::path script = scriptFor(dataDir, scriptFile);
    // Having no script counts as success.
    return script.empty() || loadScriptFile(script, error);
}

bool configureFromApp(std::string* error) {
    // Without a running App there is neither a log nor a script.
    if (!engine::App::current()) return configure({}, {}, error);
    return configure(engine::App::dataDir(), engine::App::config().simSdkFile, error);
}

std::filesystem::path scriptFor(const std::filesystem::path& dataDir,
                                const std::filesystem::path& scriptFile) {
    // A script named by the caller is returned unchecked, so a missing one fails loudly in
    // loadScriptFile(), while the default file is optional.
    if (!scriptFile.empty() || dataDir.empty()) return scriptFile;
    std::error_code ec;
    std::filesystem::path inData = dataDir / kScriptFileName;
    // The error_code overload keeps an inaccessible folder from throwing; it counts as no script.
    return std::filesystem::exists(inData, ec) ? inData : std::filesystem::path{};
}

void setEventLogPath(const std::filesystem::path& path) {
    // Setting even the same path closes the file and lets logging retry after a failure.
    eventLog().setPath(path);
}

bool loadScriptFile(const std::filesystem::path& path, std::string* error) {
    auto fail = [&](std::string why) {
        engine::log::warn("sdk: " + why);
        if (error) *error = std::move(why);
        return false;
    };
    if (const std::string kind = fs::nonRegularKind(path); !kind.empty())
        return fail("the SDK script " + path.string() + " is " + kind + ", not a regular file");
    const std::optional<std::string> text = fs::readAll(path);
    if (!text) return fail("the SDK script " + path.string() + " cannot be read");
    if (!applyScriptText(*text)) return fail("the SDK script " + path.string() + " is not a JSON object");
    return true;
}

bool applyScriptText(std::string_view text) {
    const std::optional<nlohmann::json> j = json::parse(text);
    // Text such as [] or 5 parses but is refused before any sim is touched.
    if (!j || !j->is_object()) return false;
    applyScript(*j);
    return true;
}

void applyScript(const nlohmann::json& j) {
    // A missing section arrives as a null node, so each sim is called every time.
    ads().applyScript(script::member(j, "ads"));
    appPlatform().applyScript(script::member(j, "appPlatform"));
    review().applyScript(script::member(j, "review"));
}

void setInteractiveScreens(bool on) {
    ads().setInteractive(on);
    review().setInteractive(on);
}

void resetAll() {
    // Pending answers go first, so none requested before the reset can reach the fresh sims.
    dropPendingDeliveries();
    ads().reset();
    appPlatform().reset();
    gameAnalytics().reset();
    Attribution::resetAll();
    notifications().reset();
    review().reset();
    haptics().reset();
    // Comes last to drop anything recorded during the resets above, and forgets the last query
    // answers, so the next poll is recorded again.
    recorder().clear();
}

}  // namespace platform::sdk
