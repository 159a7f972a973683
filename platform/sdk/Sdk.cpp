#include "platform/sdk/Sdk.h"

#include <fstream>
#include <sstream>

#include "engine/core/App.h"
#include "engine/core/Log.h"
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

bool configure(const std::filesystem::path& dataDir, const std::filesystem::path& scriptFile) {
    setEventLogPath(dataDir.empty() ? std::filesystem::path{} : dataDir / EventLog::kFileName);
    return scriptFile.empty() || loadScriptFile(scriptFile);
}

bool configureFromApp() {
    if (!engine::App::current()) return configure({}, {});
    return configure(engine::App::dataDir(), engine::App::config().simSdkFile);
}

void setEventLogPath(const std::filesystem::path& path) {
    eventLog().setPath(path);
}

bool loadScriptFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log::warn("sdk: cannot read the script " + path.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!applyScriptText(text.str())) {
        engine::log::warn("sdk: the script " + path.string() + " is not a JSON object");
        return false;
    }
    return true;
}

bool applyScriptText(std::string_view text) {
    const std::optional<nlohmann::json> j = json::parse(text);
    if (!j || !j->is_object()) return false;
    applyScript(*j);
    return true;
}

void applyScript(const nlohmann::json& j) {
    ads().applyScript(script::member(j, "ads"));
    appPlatform().applyScript(script::member(j, "appPlatform"));
    review().applyScript(script::member(j, "review"));
}

void setInteractiveScreens(bool on) {
    ads().setInteractive(on);
    review().setInteractive(on);
}

void resetAll() {
    dropPendingDeliveries();
    ads().reset();
    appPlatform().reset();
    gameAnalytics().reset();
    Attribution::resetAll();
    notifications().reset();
    review().reset();
    haptics().reset();
    recorder().clear();
}

}  // namespace platform::sdk
