#pragma once
// Set-up of the simulated SDKs as a whole: where the event log goes, the sim_sdk.json script, and
// a full reset for tests. The sims themselves are reached through ads(), appPlatform(),
// gameAnalytics(), Attribution::instance(key), notifications(), review() and haptics().
//
// The script is one JSON object with a section per SDK ("ads", "appPlatform", "review"); each
// section's fields are described next to that SDK's script type (AdsScript.h, ...). A script adds
// to what is already scripted; resetAll() clears it.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::sdk {

// The App calls this at start: the event log goes to <dataDir>/sdk_events.jsonl (no log when
// dataDir is empty), and the script (scriptFor) is applied. False when the script could not be
// read or parsed (the sims then keep their defaults; `error`, when given, and one log line say why).
bool configure(const std::filesystem::path& dataDir, const std::filesystem::path& scriptFile = {},
               std::string* error = nullptr);
// configure() with the running App's data folder and its configured simSdkFile.
bool configureFromApp(std::string* error = nullptr);
// The script a run applies: scriptFile when given, else <dataDir>/sim_sdk.json when it exists;
// empty for none.
std::filesystem::path scriptFor(const std::filesystem::path& dataDir,
                                const std::filesystem::path& scriptFile);
inline constexpr const char* kScriptFileName = "sim_sdk.json";
void setEventLogPath(const std::filesystem::path& path);
bool loadScriptFile(const std::filesystem::path& path, std::string* error = nullptr);
bool applyScriptText(std::string_view text);
void applyScript(const nlohmann::json& script);

// Windowed mode: full-screen ads, the consent flow and the review sheet wait for the player on
// their screens (the same events, later frames); resetAll() turns it off again.
void setInteractiveScreens(bool on);

// Every sim back to a fresh process: state, listeners, scripts, pending answers and the record.
// The event log path is kept. The end of an App run does the same and also stops the event log,
// so each run (each whole-flow test) starts from fresh sims.
void resetAll();

}  // namespace platform::sdk
