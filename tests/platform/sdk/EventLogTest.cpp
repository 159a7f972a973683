/*
 * Checks that the SDK sims log their calls and answers as JSON lines, and that a script can steer
 * those answers. A test sets a log path or calls configure, makes SDK calls, steps frames so that
 * delayed answers arrive, then reads the file back or asks the recorder. Sims, recorder and log
 * path are shared by the whole process, so the fixture clears them around a test and works in a
 * temporary folder. The path or script has to be set before the calls it should affect, and ad
 * answers need a stepped frame to arrive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/sdk/gameanalytics/GameAnalytics.h"
#include "support/TempDir.h"

using namespace platform::sdk;
using testsupport::stepFrame;
using testsupport::stepFrames;
namespace fs = std::filesystem;

namespace {

class EventLogTest : public sdktest::SdkTest {
protected:
    // The path and the size bound live in the shared log, so both are put back here. Members are
    // destroyed after TearDown, so the path is cleared before tmp goes.
    void TearDown() override {
        setEventLogPath({});
        eventLog().setMaxBytes(EventLog::kDefaultMaxBytes);
        SdkTest::TearDown();
    }
    // Reads the current log file, not the older one kept beside it. The last parse argument turns
    // exceptions off, so a broken line comes back as a discarded value for the caller to check. A
    // missing file gives an empty vector.
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / EventLog::kFileName);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line, nullptr, false));
        return out;
    }
    const testsupport::TempDir tmp{"voltkin-sdk"};
    // Bound to a field of tmp, so tmp must stay declared first.
    const fs::path& dir = tmp.path;
};

TEST_F(EventLogTest, EachCallAndAnswerIsOneJsonLineInTheDataFolder) {
    ASSERT_TRUE(configure(dir));
    ads().setSdkKey("SECRETKEY-abcdefghijklmnopqrstuvwxyz0123456789");
    ads().initialize();
    stepFrame();
    ads().loadInterstitial("inter-unit");
    stepFrame();
    gameAnalytics().newDesignEvent("Clear:0001");

    const auto log = lines();
    // Three calls, two ad answers and one design event make six. The check is fatal because the
    // indexes used afterwards would run past a shorter log.
    ASSERT_EQ(log.size(), 6u);
    for (const auto& l : log) {
        ASSERT_FALSE(l.is_discarded());
        EXPECT_TRUE(l["frame"].is_number_integer());
        EXPECT_TRUE(l["time"].is_number());
        EXPECT_TRUE(l["args"].is_object());
    }
    EXPECT_EQ(log[0]["name"], "ads.setSdkKey");
    EXPECT_EQ(log[0]["kind"], "call");
    EXPECT_EQ(log[2]["name"], "ads.sdkInitialized");
    EXPECT_EQ(log[2]["kind"], "event");
    // The clock starts at 0, so a call made before any step is answered in frame 1. The load made
    // during frame 1 is answered in frame 2.
    EXPECT_EQ(log[2]["frame"], 1);
    EXPECT_EQ(log[3]["args"]["unit"], "inter-unit");
    EXPECT_EQ(log[4]["name"], "ads.interstitial.loaded");
    EXPECT_EQ(log[4]["frame"], 2);
    EXPECT_EQ(log[5]["args"]["id"], "Clear:0001");
    // The gameAnalytics line was dropped (not initialised) and says so.
    EXPECT_EQ(recorder().calls().back().args["dropped"], "not initialised");

    std::ifstream raw(dir / EventLog::kFileName);
    // The extra parentheses stop this line from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("SECRETKEY-abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    // The three escaped bytes are the UTF-8 ellipsis: the key appears as its first four characters
    // and that mark.
    EXPECT_NE(text.find("SECR\xE2\x80\xA6"), std::string::npos);

    struct stat st {};
    ASSERT_EQ(::stat((dir / EventLog::kFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(EventLogTest, AnUnwritablePathLosesOnlyTheLog) {
    // The parent folder does not exist and must not be created. The call is still recorded in
    // memory and answered.
    setEventLogPath(dir / "missing-folder" / "log.jsonl");
    ads().initialize();
    stepFrame();
    EXPECT_TRUE(ads().isInitialized());
    EXPECT_EQ(recorder().count("ads.initialize"), 1u);
    EXPECT_FALSE(fs::exists(dir / "missing-folder"));
}

TEST_F(EventLogTest, TextThatIsNotUtf8IsLoggedReplacedNotThrown) {
    setEventLogPath(dir / EventLog::kFileName);
    gameAnalytics().initialize();
    // The explicit length covers "bad" and two bytes that can never occur in UTF-8. The JSON
    // library's dump throws on such text by default, so this would fail if the log used it
    // unchanged.
    gameAnalytics().newDesignEvent(std::string("bad\xff\xfe", 5));
    const auto log = lines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FALSE(log[1].is_discarded());
}

TEST_F(EventLogTest, SecretsAreRedactedToFourCharactersOrNone) {
    EXPECT_EQ(redactSecret("ABCDEFGHIJ"), "ABCD\xE2\x80\xA6");
    EXPECT_EQ(redactSecret("short"), "\xE2\x80\xA6");
    EXPECT_EQ(redactSecret(""), "\xE2\x80\xA6");
}

TEST_F(EventLogTest, ScriptFileDrivesTheSims) {
    const fs::path file = dir / "sim_sdk.json";
    std::ofstream(file) << R"({
        "ads": {
            "initialize": {"frames": 3},
            "load": [{"unit": "a", "times": 1, "fill": false, "errorCode": 3},
                     {"seconds": 0.5}],
            "show": {"result": "closedEarly", "displaySeconds": 1}
        }
    })";
    ASSERT_TRUE(configure({}, file));
    std::vector<std::string> trace;
    // Declared after trace and so destroyed before it, while the vector the handlers write to
    // still exists.
    std::vector<engine::Disposable> subs;
    auto& ev = ads().rewardedEvents();
    subs.push_back(ev.onLoaded.subscribe(
        [&](auto& u, auto&) { trace.push_back(std::to_string(engine::Time::frame()) + " loaded " + u); }));
    subs.push_back(ev.onLoadFailed.subscribe([&](auto& u, auto& e) {
        trace.push_back(std::to_string(engine::Time::frame()) + " failed " + u + " " +
                        std::to_string(e.code));
    }));
    subs.push_back(ev.onReceivedReward.subscribe([&](auto&, auto&, auto&) { trace.push_back("reward"); }));
    subs.push_back(ev.onHidden.subscribe(
        [&](auto& u, auto&) { trace.push_back(std::to_string(engine::Time::frame()) + " hidden " + u); }));

    ads().initialize();
    stepFrames(2);
    EXPECT_FALSE(ads().isInitialized());
    stepFrame();
    EXPECT_TRUE(ads().isInitialized());
    ads().loadRewarded("a");
    ads().loadRewarded("b");
    stepFrames(30);
    ads().showRewarded("b");
    stepFrames(70);
    // Unit a uses up the first load entry and fails one frame after frame 3. Unit b gets the entry
    // without a unit: 0.5 s is 30 frames, so 3 + 30 = 33. Shown at 33, it hides 61 frames later,
    // 60 for the displayed second and one more. There is no "reward" entry because the ad is
    // closed early.
    EXPECT_EQ(trace, (std::vector<std::string>{"4 failed a 3", "33 loaded b", "94 hidden b"}));

    EXPECT_FALSE(applyScriptText("not json"));
    EXPECT_FALSE(applyScriptText("[1, 2]"));
    EXPECT_FALSE(loadScriptFile(dir / "nope.json"));
    // Wrong types are skipped field by field.
    EXPECT_TRUE(applyScriptText(R"({"ads": {"load": {"fill": "no", "frames": "x", "errorCode": 9}}})"));
}

TEST_F(EventLogTest, AnAppRunConfiguresTheSimsAndItsEndResetsThem) {
    std::ofstream(dir / "sim_sdk.json") << R"({"ads": {"initialize": {"frames": 2}}})";
    {
        // The inner scope destroys the App before the checks that follow it, which look at what
        // its end resets.
        engine::AppConfig config;
        config.dataDir = dir / "data";
        config.simSdkFile = dir / "sim_sdk.json";
        engine::App app(config);
        ASSERT_TRUE(configureFromApp());
        ads().initialize();
        app.step();
        EXPECT_FALSE(ads().isInitialized());
        app.step();
        EXPECT_TRUE(ads().isInitialized());
        EXPECT_EQ(eventLog().path(), engine::App::dataDir() / EventLog::kFileName);
    }
    EXPECT_FALSE(ads().isInitialized());
    EXPECT_TRUE(recorder().calls().empty());
    EXPECT_TRUE(eventLog().path().empty());
    // The reset clears the path but leaves the file, so the run's log can still be read.
    std::ifstream in(dir / "data" / EventLog::kFileName);
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("ads.initialize"), std::string::npos);
}

TEST_F(EventLogTest, TheLogIsBoundedToItselfAndOneOlderFile) {
    const fs::path file = dir / EventLog::kFileName;
    // The 399 characters and the newline fill the 400-byte bound exactly.
    const fs::path older = dir / (std::string(EventLog::kFileName) + ".1");
    // What an earlier run left: already at the bound, so the first line of this run moves it.
    std::ofstream(file) << std::string(399, 'x') << "\n";
    eventLog().setMaxBytes(400);
    setEventLogPath(file);
    for (int i = 0; i < 40; ++i) recordCall("test.call", {{"i", i}});

    EXPECT_LE(fs::file_size(file), 400u);
    // file_size throws for a missing file, so this also requires the older file to exist.
    EXPECT_LE(fs::file_size(older), 400u);
    EXPECT_FALSE(fs::exists(dir / (std::string(EventLog::kFileName) + ".2")));
    // Whole lines only, the newest in the current file, the ones before them in the older one.
    std::vector<int> seen;
    // Older file first, so the numbers must rise across both. The row of x is not JSON, so the
    // parse check also shows that a later move replaced it.
    for (const fs::path& p : {older, file}) {
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << line;
            seen.push_back(j["args"]["i"].get<int>());
        }
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 39);
    // The sequence may start above 0, since older records are dropped, but it must have no gap up
    // to 39.
    for (size_t k = 1; k < seen.size(); ++k) EXPECT_EQ(seen[k], seen[k - 1] + 1);
}

// A long run keeps the newest records in memory and every one in the log.
TEST_F(EventLogTest, TheRecorderKeepsTheNewestCallsAndTheLogKeepsThemAll) {
    setEventLogPath(dir / EventLog::kFileName);
    // Ten records too many push out numbers 0 to 9, which include all five named "test.early".
    const int total = static_cast<int>(kMaxRecords) + 10;
    for (int i = 0; i < total; ++i) recordCall(i < 5 ? "test.early" : "test.call", {{"i", i}});
    const auto& calls = recorder().calls();
    ASSERT_EQ(calls.size(), kMaxRecords);
    EXPECT_EQ(calls.front().args["i"], 10);
    EXPECT_EQ(calls.back().args["i"], total - 1);
    EXPECT_EQ(recorder().count("test.early"), 0u);
    ASSERT_TRUE(recorder().last("test.call"));
    EXPECT_EQ(recorder().last("test.call")->args["i"], total - 1);
    // lines() reads one file, so this holds while all these records fit within the default size
    // bound.
    EXPECT_EQ(lines().size(), static_cast<size_t>(total));
}

TEST_F(EventLogTest, TheScriptIsTheGivenFileElseTheDataFoldersOwn) {
    const fs::path inData = dir / "sim_sdk.json";
    const fs::path given = dir / "given.json";
    EXPECT_EQ(scriptFor(dir, {}), fs::path()) << "none in the data folder";
    EXPECT_EQ(scriptFor({}, {}), fs::path());
    std::ofstream(inData) << R"({"ads": {"initialize": {"frames": 4}}})";
    EXPECT_EQ(scriptFor(dir, {}), inData);
    // scriptFor does not check that a given file exists. configure reports it, as the error texts
    // further on show.
    EXPECT_EQ(scriptFor(dir, given), given) << "a given file wins, even one that is not there";

    ASSERT_TRUE(configure(dir));
    ads().initialize();
    stepFrames(3);
    EXPECT_FALSE(ads().isInitialized()) << "the data folder's script is applied";
    stepFrame();
    EXPECT_TRUE(ads().isInitialized());

    std::string error;
    EXPECT_FALSE(configure(dir, given, &error));
    EXPECT_EQ(error, "the SDK script " + given.string() + " cannot be read");
    std::ofstream(given) << "[1]";
    EXPECT_FALSE(configure(dir, given, &error));
    EXPECT_EQ(error, "the SDK script " + given.string() + " is not a JSON object");
}

}  // namespace
