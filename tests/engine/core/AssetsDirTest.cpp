// The assets folder is found from the program's own folder, in an installed layout and in the
// build tree, or taken from the override; a failure names what was looked for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AssetsDir.h"

namespace {

namespace fs = std::filesystem;

// Gives a test its own temporary root, in which it lays out folders as they would stand around a
// program in bin.
class AssetsDir : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a writable string that
        // ends in them.
        std::string tpl = (fs::temp_directory_path() / "voltkin-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(tpl.data()), nullptr);
        root_ = tpl;
    }
    void TearDown() override {
        // With an error code remove_all does not report failure by throwing, so a failed clean-up
        // cannot fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(AssetsDir, FoundBesideTheProgramOrThroughTheOverride) {
    struct Case {
        const char* what;
        std::vector<const char*> folders;  // made below root_
        const char* override;              // relative to root_; nullptr: unset
        const char* found;                 // relative to root_; nullptr: not found
    };
    const Case cases[] = {
        {"installed layout", {"bin", "share/voltkin-race/assets"}, nullptr, "share/voltkin-race/assets"},
        {"build tree", {"bin", "assets"}, nullptr, "assets"},
        {"installed wins over a stray folder",
         {"bin", "assets", "share/voltkin-race/assets"},
         nullptr,
         "share/voltkin-race/assets"},
        {"override", {"bin", "assets", "mine"}, "mine", "mine"},
        {"override that is no folder is not passed over", {"bin", "assets"}, "missing", nullptr},
        {"nothing there", {"bin"}, nullptr, nullptr},
        {"another app's share is not ours", {"bin", "share/other/assets"}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the folders of the case before; otherwise "nothing there" could find an assets
        // folder left over from an earlier layout.
        fs::remove_all(root_);
        for (const char* f : c.folders) fs::create_directories(root_ / f);
        // Stays empty when the case has no override, which is different from an override naming a
        // folder that does not exist: the first searches the usual places, the second fails at
        // once.
        std::optional<std::string> override;
        if (c.override) override = (root_ / c.override).string();
        // The search starts at bin and looks beside it, so both candidates lie directly below
        // root_: share/voltkin-race/assets first, then assets.
        const engine::AssetsLookup got = engine::findAssetsDir(root_ / "bin", override, "voltkin-race");
        if (c.found) {
            EXPECT_EQ(got.dir, root_ / c.found);
            EXPECT_EQ(got.error, "");
        } else {
            EXPECT_TRUE(got.dir.empty()) << got.dir;
            // Both kinds of failure must mention the variable, so the message also tells the user
            // how to set the folder.
            EXPECT_NE(got.error.find("VOLTKIN_ASSETS_DIR"), std::string::npos) << got.error;
        }
    }
}

TEST_F(AssetsDir, FailuresNameThePlacesLookedAt) {
    fs::create_directories(root_ / "bin");
    std::ofstream(root_ / "file") << "x";
    // The override exists here but is a plain file, which is refused just like a missing one.
    EXPECT_EQ(engine::findAssetsDir(root_ / "bin", (root_ / "file").string(), "voltkin-race").error,
              "VOLTKIN_ASSETS_DIR names " + (root_ / "file").string() + ", which is not a folder");
    // Without an override the message lists both candidates in the order they are tried.
    EXPECT_EQ(engine::findAssetsDir(root_ / "bin", std::nullopt, "voltkin-race").error,
              "no assets folder at " + (root_ / "share/voltkin-race/assets").string() + " or " +
                  (root_ / "assets").string() + "; set VOLTKIN_ASSETS_DIR to the assets folder");
}

TEST(ExecutableDir, IsTheFolderOfThisTestProgram) {
    // The build folder may be reached through a symbolic link, so the expected path is resolved
    // before it is compared.
    EXPECT_EQ(engine::executableDir(), fs::weakly_canonical(fs::path(VOLTKIN_BINARY_DIR) / "tests"));
}

}  // namespace
