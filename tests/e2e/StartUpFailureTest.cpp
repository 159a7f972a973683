// The voltkin program when its local data cannot be set up: the start-up ends on the saved-data
// error popup, whose text and the cause go to standard error headless, with exit code 1, and the
// player's files are left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/base/KeyValueStoreUtility.h"
#include "game/data/model/DBModel.h"
#include "support/Programs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each test prepares a data folder in its own process, runs the built program on it as a child,
// and compares exit code, output and the bytes on disk. MakeProfile writes a real database with
// its key, a case then spoils one of them, and Voltkin starts the program on the result. The data
// path of KeyValueStoreUtility outlives a single call, so code that sets it here clears it again
// before the child starts.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StartUpFailure : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = base_ / "data";
        fs::create_directory(data_);
    }
    // A failed ASSERT in MakeProfile returns before the path is cleared there; without this call
    // the next test would inherit it.
    void TearDown() override { KeyValueStoreUtility::SetPersistentDataPath({}); }

    // A data folder with a profile in it, as an earlier run left it.
    void MakeProfile() {
        KeyValueStoreUtility::SetPersistentDataPath(data_.string());
        DBModel model;
        ASSERT_EQ(model.InitNow(), SQLiteHelper::kOk) << model.InitError();
        model.Player.PlayerInfo.Value()->Coin = 321;
        ASSERT_EQ(model.Player.PlayerInfo.SaveAll(), SQLiteHelper::kOk);
        KeyValueStoreUtility::SetPersistentDataPath({});
    }

    // The program, headless, against a content address where nothing listens.
    testsupport::ProgramRun Voltkin(const fs::path& dataDir) {
        return testsupport::runProgram(
            {testsupport::builtProgram("app/voltkin"),
             {"--headless", "--frames", "600", "--data-dir", dataDir.string()},
             {"VOLTKIN_CONTENT_ROOT=http://127.0.0.1:9/", "VOLTKIN_GEO_ROOT=http://127.0.0.1:9/",
              "HOME=" + base_.string(), "PATH=/usr/bin:/bin"},
             {}},
            base_);
    }

    // base_ is a reference into tmp_, so tmp_ has to be declared first. data_ stays empty until
    // SetUp fills it.
    const testsupport::TempDir tmp_{"voltkin-startup"};
    const fs::path& base_ = tmp_.path;
    fs::path data_;
};

}  // namespace

TEST_F(StartUpFailure, ADatabaseThatCannotBeOpenedEndsTheStartUpAndIsLeftAsItWas) {
    const std::string db = (data_ / "tmp.png").string();
    struct Case {
        const char* what;
        // Runs after MakeProfile has finished, so it changes a complete profile. An ASSERT inside
        // it leaves the callback, not the test.
        std::function<void()> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"another key in both places",
         [&] {
             KeyValueStoreUtility::SetPersistentDataPath(data_.string());
             ASSERT_TRUE(KeyValueStoreUtility::AdoptDBKey("another install's key"));
             KeyValueStoreUtility::SetPersistentDataPath({});
         },
         "voltkin: the database " + db + " cannot be opened with this install's key, or damaged\n"},
        {"a damaged file", [&] { fs::resize_file(db, 3000); },
         "voltkin: the database " + db + " cannot be opened with this install's key, or damaged\n"},
        {"both copies of the key lost",
         [&] {
             fs::remove(data_ / "Data.bytes.local.json");
             fs::remove(data_ / "Data.bytes.key.json");
         },
         "voltkin: the database " + db + " cannot be opened: its key is missing from " +
             (data_ / "Data.bytes").string() + ".local.json and " + (data_ / "Data.bytes.key.json").string() +
             "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from nothing, as the previous case left a spoiled database or key that
        // MakeProfile would otherwise meet.
        fs::remove_all(data_);
        fs::create_directory(data_);
        MakeProfile();
        c.spoil();
        // Read after the spoiling: the program must keep even the unusable file byte for byte,
        // neither repairing nor replacing it.
        const std::string before = Slurp(db);
        const testsupport::ProgramRun run = Voltkin(data_);
        EXPECT_EQ(run.exitCode, 1);
        // Compares the whole stream, so an extra line fails too. The popup's text comes first,
        // then the cause.
        EXPECT_EQ(run.err, "voltkin: Error: The saved data cannot be read: " + db + "\n" + c.message);
        EXPECT_NE(run.out.find("popup: CommonPopup\n"), std::string::npos) << run.out;
        EXPECT_EQ(Slurp(db), before);
        EXPECT_EQ(run.out.find("services"), std::string::npos) << run.out;
    }
}

TEST_F(StartUpFailure, ADataFolderThatIsAPlainFileEndsTheStartUp) {
    const fs::path file = base_ / "plain";
    // The temporary stream closes at the end of the statement, so the "x" is on disk before the
    // program runs.
    std::ofstream(file) << "x";
    const testsupport::ProgramRun run = Voltkin(file);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "voltkin: Error: The saved data cannot be read: " + file.string() +
                           "\nvoltkin: the data folder " + file.string() +
                           " cannot be created (Not a directory)\n");
    EXPECT_EQ(Slurp(file), "x");
    // Here the plain file is the parent of the requested folder, and the same system error is
    // expected with the longer path.
    const testsupport::ProgramRun below = Voltkin(file / "data");
    EXPECT_EQ(below.exitCode, 1);
    EXPECT_EQ(below.err, "voltkin: Error: The saved data cannot be read: " + (file / "data").string() +
                             "\nvoltkin: the data folder " + (file / "data").string() +
                             " cannot be created (Not a directory)\n");
}
