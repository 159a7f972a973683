/*
 * Tests KvAddress parsing and the static KvStore calls against real files in a temporary folder.
 * Reads prefer an overlay file kept beside the store, then fall back to the store itself; a miss
 * saves the caller's default in the overlay, and the setters write there too. The store file is
 * filled separately by copyPackaged, which merges a package into it. The Kv fixture supplies paths
 * and addresses, and the tests look at results both through the API and in the raw files, so a
 * value held just in memory would not pass.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "platform/json/Json.h"
#include "platform/kvstore/KvAddress.h"
#include "platform/kvstore/KvStore.h"

using platform::KvAddress;
using platform::KvStore;
using namespace kvtest;
namespace json = platform::json;

namespace {

class Kv : public ::testing::Test {
protected:
    std::string at(const std::string& tag) const { return store.string() + "?tag=" + tag; }
    json::Node overlayJson() const {
        return json::parse(readFile(KvStore::overlayOf(store))).value_or(json::Node());
    }
    // Must stay above store: members are initialised in declaration order, and store's initialiser
    // reads dir.path.
    TempDir dir;
    std::filesystem::path store = dir.path / "Data.bytes";
};

TEST(KvAddressParse, AddressTable) {
    struct Case {
        std::string address;
        bool ok;
        std::string file;
        std::string tag;
    };
    // With "a?b" as the tag, the split at the last '?' leaves "b" without "tag=" in front, so the
    // address is refused. The entry with a NUL inside needs its explicit length, because a string
    // built from the bare literal would end at the NUL. 28 characters reach as far as "DBKe", so a
    // tag is present and the NUL is what gets the address refused.
    const Case cases[] = {
        {"/data/Data.bytes?tag=DBKey", true, "/data/Data.bytes", "DBKey"},
        {"rel/Data.bytes?tag=isManualDateTime", true, "rel/Data.bytes", "isManualDateTime"},
        {"/od?d/Data.bytes?tag=k", true, "/od?d/Data.bytes", "k"},  // the last '?' starts the tag
        {"/data/Data.bytes?tag=with space", true, "/data/Data.bytes", "with space"},
        {"/data/Data.bytes?tag=", false, "", ""},
        {"/data/Data.bytes", false, "", ""},
        {"/data/Data.bytes?key=DBKey", false, "", ""},
        {"/data/Data.bytes?TAG=DBKey", false, "", ""},
        {"?tag=DBKey", false, "", ""},
        {"/data/?tag=DBKey", false, "", ""},
        {"/data/Data.bytes?tag=a?b", false, "", ""},
        {std::string("/data/Data.bytes\0.x?tag=DBKey", 28), false, "", ""},
        {"/data/Data.bytes?tag=DB\nKey", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        auto a = KvAddress::parse(c.address);
        ASSERT_EQ(a.has_value(), c.ok);
        // A refused address has no parts to compare, so the empty file and tag columns of those
        // cases are placeholders.
        if (!a) continue;
        EXPECT_EQ(a->file, c.file);
        EXPECT_EQ(a->tag, c.tag);
    }
}

// Each second read passes a different default, so a pass means the first default was stored and
// found again. For the flag this also shows that a stored false counts as a value, not as a miss.
TEST_F(Kv, AMissWritesTheDefaultToTheOverlayAtOnceAndLaterReadsKeepIt) {
    EXPECT_EQ(KvStore::getString(at("DBKey"), "generated-1"), "generated-1");
    EXPECT_EQ(overlayJson()["DBKey"], "generated-1");
    EXPECT_EQ(modeOf(KvStore::overlayOf(store)), 0600u);
    EXPECT_FALSE(std::filesystem::exists(store));  // the store file itself is never written
    EXPECT_EQ(KvStore::getString(at("DBKey"), "generated-2"), "generated-1");

    EXPECT_EQ(KvStore::getBool(at("isManualDateTime"), false), false);
    EXPECT_EQ(KvStore::getBool(at("isManualDateTime"), true), false);
    EXPECT_EQ(KvStore::getInt64(at("big"), INT64_MIN), INT64_MIN);
    EXPECT_EQ(KvStore::getInt64(at("big"), 0), INT64_MIN);
    // DBKey, isManualDateTime and big: each write kept the tags saved before it.
    EXPECT_EQ(overlayJson().size(), 3u);
}

// Rewriting the store between the two rounds of reads stands for a new package arriving. Tags set
// in the overlay keep their values, while ServerTimeKey, which was not set, follows the store to
// "k2" without any reload call.
TEST_F(Kv, WrittenValuesShadowThePackagedFileAndSurviveItsRecopy) {
    writeFile(store, R"({"DBKey":"packaged","ServerTimeKey":"k1","flag":true,"count":7})");
    EXPECT_EQ(KvStore::getString(at("DBKey"), ""), "packaged");
    EXPECT_EQ(KvStore::getBool(at("flag"), false), true);
    EXPECT_EQ(KvStore::getInt64(at("count"), 0), 7);
    EXPECT_FALSE(std::filesystem::exists(KvStore::overlayOf(store)));  // hits write nothing

    ASSERT_TRUE(KvStore::setString(at("DBKey"), "mine"));
    ASSERT_TRUE(KvStore::setBool(at("flag"), false));
    ASSERT_TRUE(KvStore::setInt64(at("count"), INT64_MAX));
    writeFile(store, R"({"DBKey":"packaged-v2","ServerTimeKey":"k2","flag":true,"count":8})");
    EXPECT_EQ(KvStore::getString(at("DBKey"), ""), "mine");
    EXPECT_EQ(KvStore::getBool(at("flag"), true), false);
    EXPECT_EQ(KvStore::getInt64(at("count"), 0), INT64_MAX);
    EXPECT_EQ(KvStore::getString(at("ServerTimeKey"), ""), "k2");
}

// A tag that exists with the wrong type, null included, is not a miss: the caller gets its
// default, but nothing is saved. Saving it would put an overlay entry in front of the packaged
// value for good.
TEST_F(Kv, ATagOfAnotherTypeGivesTheDefaultAndIsNotOverwritten) {
    writeFile(store, R"({"flag":"yes","count":2.5,"name":1,"none":null})");
    EXPECT_EQ(KvStore::getBool(at("flag"), true), true);
    EXPECT_EQ(KvStore::getInt64(at("count"), -1), -1);
    EXPECT_EQ(KvStore::getString(at("name"), "d"), "d");
    EXPECT_EQ(KvStore::getString(at("none"), "d"), "d");
    EXPECT_FALSE(std::filesystem::exists(KvStore::overlayOf(store)));
}

// A malformed address is different from a miss: the results test false even though the defaults
// passed are "d", true and 1. The empty folder at the end rules out a store, an overlay and a
// set-aside copy alike.
TEST_F(Kv, MalformedAddressesFailCleanlyAndWriteNothing) {
    const std::string bad = store.string() + "?nottag=x";
    EXPECT_FALSE(KvStore::getString(bad, "d"));
    EXPECT_FALSE(KvStore::getBool(bad, true));
    EXPECT_FALSE(KvStore::getInt64(bad, 1));
    EXPECT_FALSE(KvStore::setString(bad, "v"));
    EXPECT_FALSE(KvStore::setBool(bad, true));
    EXPECT_FALSE(KvStore::setInt64(bad, 1));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

// The two files are treated differently. The damaged overlay is renamed before the default is
// written, so its bytes survive under ".corrupt"; the damaged store is read as empty and left
// where it is.
TEST_F(Kv, UnreadableFilesReadAsEmptyAndACorruptOverlayIsMovedAsideBeforeItIsReplaced) {
    writeFile(store, "not json");
    writeFile(KvStore::overlayOf(store), "{\"DBKey\": \"half-writ");
    EXPECT_EQ(KvStore::getString(at("DBKey"), "fresh"), "fresh");
    EXPECT_EQ(overlayJson()["DBKey"], "fresh");
    EXPECT_EQ(readFile(KvStore::overlayOf(store).string() + ".corrupt"), "{\"DBKey\": \"half-writ");
    EXPECT_EQ(readFile(store), "not json");
}

// Each damaged overlay is kept under a name of its own: a second damage never overwrites the
// copy of the first, which may hold the only copy of a value. Deep nesting is damage too.
TEST_F(Kv, EveryDamagedOverlayIsKeptUnderItsOwnName) {
    const auto overlay = KvStore::overlayOf(store);
    // Three kinds of damage: a complete object with stray bytes after it, balanced brackets nested
    // far beyond the parser's limit, and text cut off in the middle of a string.
    const std::string damages[] = {"{\"DBKey\": \"first\"}\x01\x02",
                                   std::string(100000, '[') + std::string(100000, ']'), "{\"DBKey\": \"thi"};
    for (const std::string& damage : damages) {
        // Replaces the good overlay left by the previous pass, so each setString meets a newly
        // damaged file and has to choose a free name: ".corrupt", then ".corrupt.1", then
        // ".corrupt.2".
        writeFile(overlay, damage);
        ASSERT_TRUE(KvStore::setString(at("tag"), "v"));
    }
    EXPECT_EQ(readFile(overlay.string() + ".corrupt"), damages[0]);
    EXPECT_EQ(readFile(overlay.string() + ".corrupt.1"), damages[1]);
    EXPECT_EQ(readFile(overlay.string() + ".corrupt.2"), damages[2]);
    // Nothing is salvaged from the damaged text, not even the readable DBKey of the first one.
    EXPECT_EQ(overlayJson(), json::parse(R"({"tag":"v"})"));
}

// The store file is written without indentation: an indented dump of a deep value grows with
// the square of its depth.
TEST_F(Kv, FilesAreWrittenWithoutIndentation) {
    ASSERT_TRUE(KvStore::setString(at("a"), "1"));
    ASSERT_TRUE(KvStore::setInt64(at("b"), 2));
    EXPECT_EQ(readFile(KvStore::overlayOf(store)), "{\"a\":\"1\",\"b\":2}\n");
}

// Two ways for a write to fail: text that is not UTF-8 is refused before an overlay is created,
// and a store whose parent folder does not exist cannot be saved.
TEST_F(Kv, FailedWritesAndNonUtf8TextReportFalse) {
    EXPECT_FALSE(KvStore::setString(at("k"), "\xff\xfe"));
    EXPECT_FALSE(std::filesystem::exists(KvStore::overlayOf(store)));
    const std::string nowhere = (dir.path / "missing" / "Data.bytes").string() + "?tag=k";
    EXPECT_FALSE(KvStore::setString(nowhere, "v"));
    EXPECT_EQ(KvStore::getString(nowhere, "d"), "d");  // still answers, though nothing was saved
}

TEST_F(Kv, ValuesNeverReachTheLog) {
    const std::string secret = "s3cr3t-db-key";
    engine::log::setEnabled(true);
    // Debug lets the most detailed messages through, so the search below covers them as well.
    engine::log::setMinLevel(engine::log::Level::Debug);
    const std::string nowhere = (dir.path / "missing" / "Data.bytes").string() + "?tag=DBKey";
    writeFile(store, R"({"num":")" + secret + R"("})");
    ::testing::internal::CaptureStderr();
    KvStore::getString(at("DBKey"), secret);
    KvStore::setString(at("DBKey"), secret);
    KvStore::getInt64(at("num"), 0);  // type mismatch
    KvStore::setString(nowhere, secret);
    KvStore::getString(nowhere, secret);
    // Here the secret is part of a malformed address, so a message that quoted the refused address
    // would leak it.
    KvStore::setString(store.string() + "?key=" + secret, secret);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    engine::log::setMinLevel(engine::log::Level::Info);
    // Without output the search below would pass for the wrong reason. It looks for "s3cr3t"
    // rather than the whole secret, so a shortened value is caught too.
    EXPECT_NE(logged, "");
    EXPECT_EQ(logged.find("s3cr3t"), std::string::npos) << logged;
}

// No overlay exists during this test, because the reads are hits, so the values read come from the
// store file that copyPackaged wrote.
TEST_F(Kv, CopyingThePackageAddsMissingTagsAndKeepsExistingOnes) {
    const auto packaged = dir.path / "package.json";
    writeFile(packaged, R"({"DBKey":"from-package","ServerTimeKey":"k","ServerTimeIV":"iv"})");
    // First run: a plain copy.
    ASSERT_TRUE(KvStore::copyPackaged(packaged, store));
    EXPECT_EQ(KvStore::getString(at("ServerTimeIV"), ""), "iv");
    EXPECT_EQ(modeOf(store), 0600u);

    // A copy that already holds tags (say a generated key) keeps them; new package tags are added.
    writeFile(store, R"({"DBKey":"generated","Old":1})");
    writeFile(packaged, R"({"DBKey":"from-package-v2","NewTag":true})");
    ASSERT_TRUE(KvStore::copyPackaged(packaged, store));
    auto copied = json::parse(readFile(store));
    ASSERT_TRUE(copied);
    // DBKey keeps "generated" over the package's newer value, Old stays although the package lacks
    // it, and NewTag is added.
    EXPECT_EQ(*copied, json::parse(R"({"DBKey":"generated","Old":1,"NewTag":true})"));

    // A missing or broken package leaves the copy as it is.
    const std::string before = readFile(store);
    EXPECT_FALSE(KvStore::copyPackaged(dir.path / "absent.json", store));
    // Valid JSON, but an array holds no tags, so it is refused like a missing package.
    writeFile(packaged, "[1,2]");
    EXPECT_FALSE(KvStore::copyPackaged(packaged, store));
    EXPECT_EQ(readFile(store), before);

    // A broken copy is set aside and rebuilt from the package.
    writeFile(packaged, R"({"DBKey":"p"})");
    writeFile(store, "garbage");
    ASSERT_TRUE(KvStore::copyPackaged(packaged, store));
    EXPECT_EQ(KvStore::getString(at("DBKey"), ""), "p");
    EXPECT_EQ(readFile(store.string() + ".corrupt"), "garbage");
}

}  // namespace
