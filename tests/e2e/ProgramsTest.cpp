// The programs as a person runs them, from a folder outside the repository: masterpack publishes
// the master data, devcdn serves it, voltkin reaches "services ready" against it and plays the
// first stage by itself or by a script, racesim races; each of them finds its assets from its own
// folder. A start-up fault ends voltkin with exit code 1
// and its cause on standard error: one line, or, where the start-up ends on its error or
// forced-update popup, the popup's text first (the headless form of its button).
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/KeyValueStoreUtility.h"
#include "game/data/model/DBModel.h"
#include "support/Programs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::builtProgram;
using testsupport::Program;
using testsupport::ProgramRun;
using testsupport::RunningProgram;
using testsupport::runProgram;

// Appended directly to an address in the expected messages, so it has no leading slash and relies
// on the address devcdn prints ending in one.
const std::string kVersionFile = "voltkin/master/prd/version.json.encrypted.zip";

// The published trees and the four servers are built once and shared by the tests, which must
// leave them unchanged. Player state is not shared: each Voltkin() call makes up a new data folder
// name.
class Programs : public ::testing::Test {
protected:
    // Builds the trees before any server starts. The order matters: the web page tree is derived
    // from the files masterpack has just written to "cdn".
    static void SetUpTestSuite() {
        tmp_ = std::make_unique<testsupport::TempDir>("voltkin-programs");
        elsewhere_ = tmp_->path / "elsewhere";
        // The programs run with this as their working folder, so it has to exist before the first
        // run. It also has to stay empty, since two tests check that nothing was written into it.
        fs::create_directories(elsewhere_);
        const ProgramRun pack = runProgram({builtProgram("tools/masterpack"),
                                            {"--out", (tmp_->path / "cdn").string(), "--quiet"},
                                            BaseEnv(),
                                            elsewhere_},
                                           tmp_->path);
        ASSERT_EQ(pack.exitCode, 0) << pack.err;

        // A content service whose version master is a web page, and one that has no master files.
        for (const auto& e : fs::recursive_directory_iterator(tmp_->path / "cdn")) {
            // Only version masters are mirrored, each at its own relative path:
            // cdn/voltkin/master/prd/version.json.encrypted.zip becomes
            // page/voltkin/master/prd/version.json.encrypted.zip. A request for it therefore
            // succeeds and fails only when the body is opened, unlike the empty tree, which
            // answers 404.
            if (e.path().filename() != "version.json.encrypted.zip") continue;
            tmp_->write("page" / fs::relative(e.path(), tmp_->path / "cdn"), "<html>maintenance</html>");
        }
        fs::create_directories(tmp_->path / "empty");

        // A version master whose minimum app version is above this one: the forced update.
        const fs::path source = tmp_->path / "master-update";
        // The edit below is made on a copy, so the shipped tables stay as they are.
        fs::copy(fs::path(VOLTKIN_SOURCE_DIR) / "assets" / "master", source, fs::copy_options::recursive);
        {
            std::ifstream in(source / "version_info.json");
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Matches the text of the table file, including the single space after the comma. Only
            // the first such pair is changed, from "1.0.0", "1.0.0" to "1.0.0", "9.0.0", which
            // puts this app's 1.0.0 below the minimum. If the table is reformatted or its versions
            // move on, the assertion stops the set-up here instead of publishing a tree that asks
            // for no update.
            const std::string from = "\"1.0.0\", \"1.0.0\"";
            ASSERT_NE(text.find(from), std::string::npos);
            text.replace(text.find(from), from.size(), "\"1.0.0\", \"9.0.0\"");
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before masterpack reads it.
            std::ofstream(source / "version_info.json", std::ios::trunc) << text;
        }
        const ProgramRun update = runProgram({builtProgram("tools/masterpack"),
                                              {"--source", source.string(), "--out",
                                               (tmp_->path / "update").string(), "--env", "prd", "--quiet"},
                                              BaseEnv(),
                                              elsewhere_},
                                             tmp_->path);
        ASSERT_EQ(update.exitCode, 0) << update.err;

        // This order gives the indexes that Address() takes: 0 the published tree, 1 the web page,
        // 2 nothing, 3 the update. A new root belongs at the end, or the tests' numbers shift.
        for (const char* root : {"cdn", "page", "empty", "update"}) {
            // The root is a relative name, resolved against the working folder given last, which
            // is the temporary folder here and not elsewhere_. Port 0 lets the system pick a free
            // port, so the address is known only from the line devcdn prints once it listens.
            auto server = std::make_unique<RunningProgram>(Program{
                builtProgram("tools/devcdn"), {"--root", root, "--port", "0"}, BaseEnv(), tmp_->path});
            const std::string address = server->waitForLine("devcdn: listening on ");
            ASSERT_FALSE(address.empty()) << "devcdn serving " << root << " did not start";
            servers_.push_back({std::move(server), address});
        }
    }
    static void TearDownTestSuite() {
        // The servers go first, as the folder they serve from is removed next.
        servers_.clear();
        tmp_.reset();
    }

    // HOME is the suite's temporary folder instead of the home of whoever runs the tests. It reads
    // tmp_, so it can be called only between the suite's set-up and tear-down.
    static std::vector<std::string> BaseEnv() {
        return {"HOME=" + tmp_->path.string(), "PATH=/usr/bin:/bin"};
    }
    static const std::string& Address(size_t server) { return servers_[server].address; }

    // voltkin --headless with its own data folder, from the folder outside the repository, with
    // both roots on `root` and the extra variables.
    static ProgramRun Voltkin(const std::string& root, std::vector<std::string> env = {},
                              std::vector<std::string> args = {}, double timeoutSeconds = 120) {
        // Counts across all tests of the process, giving data-1, data-2 and so on, so a run is a
        // first launch unless the caller names another data folder.
        static int runs = 0;
        const fs::path data = tmp_->path / ("data-" + std::to_string(++runs));
        std::vector<std::string> all{"--headless", "--data-dir", data.string()};
        // The caller's arguments follow the defaults. The forced-update test depends on this: it
        // passes a second --data-dir and needs the later one to win.
        all.insert(all.end(), args.begin(), args.end());
        std::vector<std::string> vars = BaseEnv();
        vars.push_back("VOLTKIN_CONTENT_ROOT=" + root);
        vars.push_back("VOLTKIN_GEO_ROOT=" + root);
        vars.insert(vars.end(), env.begin(), env.end());
        return runProgram({builtProgram("app/voltkin"), all, vars, elsewhere_, timeoutSeconds}, tmp_->path);
    }

    // Owns one devcdn process and keeps the address it printed. The process handle has to live as
    // long as tests use the address, hence the suite-wide list.
    struct Server {
        std::unique_ptr<RunningProgram> program;
        std::string address;
    };
    static inline std::unique_ptr<testsupport::TempDir> tmp_;
    static inline fs::path elsewhere_;
    static inline std::vector<Server> servers_;  // the published tree, the web page, nothing, an update
};

TEST_F(Programs, VoltkinFromAnotherFolderReachesServicesReadyAgainstDevcdn) {
    // The frame limit ends the run: nobody answers the policy popup in this test, and running out
    // of frames counts as a normal end with exit code 0.
    const ProgramRun run = Voltkin(Address(0), {}, {"--frames", "300"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // rfind with position 0 can match only at the very start, so this checks that the output
    // begins with the line.
    EXPECT_EQ(run.out.rfind("scene: Loading\n", 0), 0u) << run.out;
    // A new player in Japan is asked for the policy, and the start-up waits for the answer.
    EXPECT_NE(run.out.find("start-up: services ready\npopup: PrivacyPolicyConsentPopup\n"), std::string::npos)
        << run.out;
    // devcdn was started without any region option, so this is the answer it gives by default.
    EXPECT_NE(run.out.find("start-up: region: country \"JP\", region \"13\"\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("start-up: services ready\n"), std::string::npos) << run.out;
    // The folder is shared by the suite, so a file left by masterpack in the set-up or by an
    // earlier test would fail this check too.
    EXPECT_TRUE(fs::is_empty(elsewhere_)) << "nothing is written into the working folder";
}

TEST_F(Programs, TheSimulatedSdksScriptIsReadAndSaidSo) {
    // The script's full path is passed because voltkin runs in another folder; the same path is
    // expected back in the output.
    const fs::path script = tmp_->write("script.json", R"({"ads": {"initialize": {"frames": 2}}})");
    const ProgramRun run = Voltkin(Address(0), {}, {"--sdk-script", script.string(), "--frames", "60"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("start-up: simulated SDKs scripted by " + script.string() + "\n"),
              std::string::npos)
        << run.out;
}

TEST_F(Programs, EachStartUpFaultEndsWithItsOwnLine) {
    // This folder exists but holds no config/deployment.json, so it passes the folder check that
    // "nowhere" fails and reaches the next fault.
    const fs::path noConfig = tmp_->path / "assets-without-config";
    fs::create_directories(noConfig);
    // Each line is the cause alone; the loop adds the "voltkin: " prefix and the line end. The two
    // mask cases fail at different stages: 300 is outside 1 to 255 and is refused as a setting,
    // while 7 is a valid setting and fails only when the downloaded file is restored with it.
    const struct {
        const char* what;
        std::string root;
        std::vector<std::string> env;
        std::vector<std::string> args;
        std::string line;
        bool offlinePopup = false;  // ends on the master-data failure popup
    } cases[] = {
        {"no assets folder",
         Address(0),
         {"VOLTKIN_ASSETS_DIR=" + (tmp_->path / "nowhere").string()},
         {},
         "VOLTKIN_ASSETS_DIR names " + (tmp_->path / "nowhere").string() + ", which is not a folder"},
        {"missing deployment file",
         Address(0),
         {"VOLTKIN_ASSETS_DIR=" + noConfig.string()},
         {},
         "the deployment settings " + (noConfig / "config" / "deployment.json").string() + " do not exist"},
        {"bad mask",
         Address(0),
         {"VOLTKIN_MASTER_MASK=300"},
         {},
         "the setting VOLTKIN_MASTER_MASK is not a whole number from 1 to 255"},
        {"bad address",
         "http://cdn.example.com/",
         {},
         {},
         "the setting VOLTKIN_CONTENT_ROOT is not https://host[:port]/ (http only to the loopback host)"},
        {"unreachable server",
         "http://127.0.0.1:9/",
         {},
         {},
         "the content service at http://127.0.0.1:9/ could not be reached (Couldn't connect to server): "
         "Network "
         "is unstable... (is the content service running?)",
         true},
        {"a body that is no master",
         Address(1),
         {},
         {},
         "the master file " + Address(1) + kVersionFile +
             " is not a master archive (a zip archive with one entry at its root)",
         true},
        {"no master published",
         Address(2),
         {},
         {},
         "the master file " + Address(2) + kVersionFile + " was answered with HTTP 404 instead of 200",
         true},
        {"another mask than the publisher's",
         Address(0),
         {"VOLTKIN_MASTER_MASK=7"},
         {},
         "the master file " + Address(0) + kVersionFile +
             " restores with the configured mask to no JSON object (packed with another mask, or nested too "
             "deep)",
         true},
        {"unreadable SDK script",
         Address(0),
         {},
         {"--sdk-script", (tmp_->path / "none.json").string()},
         "the SDK script " + (tmp_->path / "none.json").string() + " cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No --frames is given, so voltkin has to end by itself; the default limit of 120 seconds
        // is the only cap.
        const ProgramRun run = Voltkin(c.root, c.env, c.args);
        EXPECT_EQ(run.exitCode, 1);
        const std::string popup = c.offlinePopup ? "voltkin: Error: Network is unstable...\n" : "";
        // The whole of standard error is compared, so an extra warning fails the case. A bad mask
        // gives one line; a 404 gives the popup's text and then the line about the master file.
        EXPECT_EQ(run.err, popup + "voltkin: " + c.line + "\n");
        EXPECT_EQ(run.out.find("services"), std::string::npos) << run.out;
        // Checks both directions: the popup must appear in the cases marked for it and must not
        // appear in the others.
        EXPECT_EQ(run.out.find("popup: CommonPopup\n") != std::string::npos, c.offlinePopup) << run.out;
    }
}

TEST_F(Programs, AnAppBelowTheMinimumVersionStopsOnTheForcedUpdateAndExitsOne) {
    // A player who agreed to the policy on an earlier launch, so nothing is asked before the update.
    const fs::path data = tmp_->path / "data-agreed";
    fs::create_directories(data);
    // Points this process at the folder the launched game will use, so the model below writes the
    // database that voltkin then opens.
    KeyValueStoreUtility::SetPersistentDataPath(data.string());
    {
        // The inner scope destroys the model before voltkin starts on the same data folder.
        DBModel model;
        // InitNow has to succeed first: the player row changed on the next line is there only once
        // the tables are created and seeded.
        ASSERT_EQ(model.InitNow(), SQLiteHelper::kOk) << model.InitError();
        model.Player.PlayerInfo.Value()->IsAgreeServiceTerms = true;
        ASSERT_EQ(model.Player.PlayerInfo.SaveAll(), SQLiteHelper::kOk);
    }
    // The path is process-wide, so it is cleared to keep later code in this process out of this
    // player's folder.
    KeyValueStoreUtility::SetPersistentDataPath({});
    // The 3000 frames are only a cap. A run that uses up its frames exits with 0, as in the first
    // test, so exit code 1 shows that the popup ended it.
    const ProgramRun run = Voltkin(Address(3), {}, {"--data-dir", data.string(), "--frames", "3000"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "voltkin: Notice: Please update to the latest version from the store\n"
              "voltkin: this version (1.0.0) is below the version master's minimum; the store page is "
              "https://play.google.com/store/apps/details?id=com.voltkin.race\n");
    EXPECT_NE(run.out.find("popup: CommonPopup\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("scene: InGame"), std::string::npos) << run.out;
}

// The whole loop as a newcomer sees it: a first launch plays itself through the policy, the
// home panel, a won race, its clear panel and the popups, into the next stage.
TEST_F(Programs, TheBuiltInPlayerClearsTheFirstStageAndGoesOnToTheSecond) {
    // Playing a whole race takes far longer than a start-up, so the time limit is raised from 120
    // to 280 seconds.
    const ProgramRun run = Voltkin(Address(0), {}, {"--autoplay", "--frames", "20000"}, 280);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const size_t policy = run.out.find("popup: PrivacyPolicyConsentPopup\n");
    const size_t first = run.out.find("scene: InGame stage=1\n");
    const size_t clear = run.out.find("result: Clear stage=1 coins=");
    const size_t second = run.out.find("scene: InGame stage=2\n");
    // Asserted before the rest because the coin amount is read from the text right after this
    // position.
    ASSERT_NE(clear, std::string::npos) << run.out;
    // A missing policy line fails here as well, since npos is larger than any position.
    EXPECT_LT(policy, first) << run.out;
    EXPECT_LT(first, clear);
    EXPECT_LT(clear, second) << run.out;
    int coins = 0;
    const std::string paid = run.out.substr(clear + std::string("result: Clear stage=1 coins=").size());
    // Parsing stops at the first character that is not a digit, so "45" followed by a line end
    // gives 45. With no digits at all, coins stays 0 and the check below fails.
    std::from_chars(paid.data(), paid.data() + paid.size(), coins);
    EXPECT_GE(coins, 40) << "stage 1 pays at least its 40 coins";
    // The teaching stages keep the rivals out of the goal; later ones may be lost.
    EXPECT_EQ(run.out.substr(0, second).find("result: GameOver"), std::string::npos) << run.out;
}

TEST_F(Programs, AnInputScriptTapsWhatIsOnScreenByNameAndWarnsOfWhatIsNot) {
    // The policy is up within a few frames of a start-up against loopback.
    const fs::path script = tmp_->write("taps.txt",
                                        "# a new player\n"
                                        "1 tap StartBtn\n"
                                        "300 tap CloseBtn\n"
                                        "1200 tap SkinBtn\n");
    // The last tap comes at frame 1200, which leaves 300 frames for the skin scene to load before
    // the run ends.
    const ProgramRun run = Voltkin(Address(0), {}, {"--input", script.string(), "--frames", "1500"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err,
              "voltkin: " + script.string() +
                  ":2: frame 1: no active, interactable UI object named \"StartBtn\"; tap skipped\n");
    const size_t home = run.out.find("scene: InGame stage=1\n");
    ASSERT_NE(home, std::string::npos) << "the policy's button took the tap: " << run.out;
    // The search starts at the home scene, so a skin scene counts only if it comes after it.
    EXPECT_NE(run.out.find("scene: Skin\n", home), std::string::npos)
        << "the home panel's skin button: " << run.out;
}

TEST_F(Programs, AScriptOrPlayerThatCannotBeUsedIsOneLineAndExitCodeTwo) {
    const fs::path folder = tmp_->path / "a-folder";
    fs::create_directories(folder);
    const std::string unknown = tmp_->write("unknown.txt", "1 tap CloseBtn\n\n5 wave 1 2\n").string();
    const std::string nameless = tmp_->write("nameless.txt", "7 tap\n").string();
    // One frame past the --frames 60 it is run with, the smallest value that is too late.
    const std::string late = tmp_->write("late.txt", "61 tap StartBtn\n").string();
    // The last case passes a script that is itself faulty, yet expects the message about the two
    // options, so the conflict has to be found before the script is reported on.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--input", unknown}, unknown + ":3: unknown event wave"},
        {{"--input", nameless}, nameless + ":1: tap needs the name of a UI object"},
        {{"--input", late, "--frames", "60"}, late + ":1: frame 61 is past the last frame of --frames 60"},
        {{"--input", folder.string()}, folder.string() + ": is a folder, not an input script"},
        {{"--input", unknown, "--autoplay"},
         "--autoplay and --input cannot be used together\ntry voltkin --help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The address is that of the working service, so a refusal can come only from the
        // arguments.
        const ProgramRun run = Voltkin(Address(0), {}, c.args);
        // Code 2 sets unusable arguments apart from a start-up fault, which ends with 1.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "voltkin: " + c.line + "\n");
        // Even "scene: Loading" is missing, so the script has to be checked before the first scene
        // is loaded.
        EXPECT_EQ(run.out, "") << "nothing starts";
    }
}

TEST_F(Programs, RacesimFromAnotherFolderFindsTheMasterTables) {
    // No assets folder is passed, and the working folder is empty, so the tables must be found
    // from the program's own location. Thirty frames are too few to finish a race, which is why
    // the outcome is None.
    const ProgramRun run =
        runProgram({builtProgram("tools/racesim"), {"--stage", "1", "--frames", "30"}, BaseEnv(), elsewhere_},
                   tmp_->path);
    EXPECT_EQ(run.exitCode, 2) << run.err;  // capped before a result
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("outcome=None ", 0), 0u) << run.out;
    EXPECT_TRUE(fs::is_empty(elsewhere_));
}

TEST_F(Programs, HelpGoesToStandardOutput) {
    for (const char* program : {"app/voltkin", "tools/masterpack", "tools/devcdn", "tools/racesim"}) {
        for (const char* flag : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(program) + " " + flag);
            // runProgram waits for the program to end, so devcdn too has to print its help and
            // exit instead of starting to serve.
            const ProgramRun run =
                runProgram({builtProgram(program), {flag}, BaseEnv(), elsewhere_}, tmp_->path);
            EXPECT_EQ(run.exitCode, 0);
            // The usage line names the bare program: "app/voltkin" has to give "usage: voltkin ".
            // The space after the name rules out a longer name that merely starts the same way.
            EXPECT_EQ(run.out.rfind("usage: " + fs::path(program).filename().string() + " ", 0), 0u)
                << run.out;
            EXPECT_EQ(run.err, "");
        }
    }
}

}  // namespace
