/*
 * Tests Prefs, a process-wide set of int and string values saved as prefs.json in the folder given
 * to setDataDir. Calling setDataDir again drops what is in memory and reads the file anew, which
 * the tests use in place of a restart. With an empty path the values live in memory alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "TempDir.h"
#include "platform/kvstore/Prefs.h"

using platform::Prefs;
using namespace kvtest;

namespace {

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override { Prefs::setDataDir(dir.path); }
    // Prefs is static, so the folder is cleared here, before dir is destroyed; otherwise the next
    // test would start with a path that belongs to this one.
    void TearDown() override { Prefs::setDataDir({}); }
    TempDir dir;
};

TEST_F(PrefsFile, ValuesPersistAcrossReloadsAndDefaultsAreNotWritten) {
    EXPECT_EQ(Prefs::getInt("masterEnv", 3), 3);
    EXPECT_EQ(Prefs::getString("name", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.json"));

    ASSERT_TRUE(Prefs::setInt("masterEnv", 2));
    ASSERT_TRUE(Prefs::setInt("min", INT_MIN));
    ASSERT_TRUE(Prefs::setString("name", "テスト"));
    EXPECT_EQ(modeOf(dir.path / "prefs.json"), 0600u);

    Prefs::setDataDir(dir.path);
    EXPECT_EQ(Prefs::getInt("masterEnv", 0), 2);
    EXPECT_EQ(Prefs::getInt("min", 0), INT_MIN);
    EXPECT_EQ(Prefs::getString("name"), "テスト");
    EXPECT_TRUE(Prefs::deleteKey("name"));
    // Reloading straight after deleteKey shows that the removal was already saved.
    Prefs::setDataDir(dir.path);
    EXPECT_FALSE(Prefs::hasKey("name"));
    EXPECT_TRUE(Prefs::hasKey("masterEnv"));
}

TEST_F(PrefsFile, OtherTypesAndOutOfRangeNumbersReadAsTheDefault) {
    // 4294967296 is 2^32: cut down to 32 bits it would read as 0, so getting -1 proves a range
    // check.
    writeFile(dir.path / "prefs.json", R"({"s":5,"i":"5","big":4294967296,"f":1.5})");
    Prefs::setDataDir(dir.path);
    EXPECT_EQ(Prefs::getString("s", "d"), "d");
    EXPECT_EQ(Prefs::getInt("i", -1), -1);
    EXPECT_EQ(Prefs::getInt("big", -1), -1);
    EXPECT_EQ(Prefs::getInt("f", -1), -1);
    // A lone lead byte is not valid UTF-8. The refused text must not linger in memory either, as
    // the next read shows.
    EXPECT_FALSE(Prefs::setString("s", "\xc3"));
    EXPECT_EQ(Prefs::getString("s", "d"), "d");
}

TEST_F(PrefsFile, ACorruptFileIsSetAsideOnTheFirstSave) {
    writeFile(dir.path / "prefs.json", "{oops");
    Prefs::setDataDir(dir.path);
    EXPECT_EQ(Prefs::getInt("a", 9), 9);
    ASSERT_TRUE(Prefs::setInt("a", 1));
    EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt"), "{oops");
    Prefs::setDataDir(dir.path);
    EXPECT_EQ(Prefs::getInt("a", 9), 1);
}

TEST(PrefsMemory, WithoutADataFolderValuesLiveForTheRunOnly) {
    Prefs::setDataDir({});
    ASSERT_TRUE(Prefs::setInt("a", 5));
    EXPECT_EQ(Prefs::getInt("a"), 5);
    EXPECT_TRUE(Prefs::file().empty());
    // Setting the empty path again discards the 5, so getInt falls back to its own default of 0.
    Prefs::setDataDir({});
    EXPECT_EQ(Prefs::getInt("a"), 0);
}

}  // namespace
