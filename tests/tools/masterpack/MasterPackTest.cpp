/*
 * Tests how the master tables are checked, packed into scrambled zip archives and written out as
 * the published tree. BuildPublishedFiles turns a source folder, a mask and a list of environments
 * into files in memory plus a list of error lines, and WritePublishedFiles puts those files on
 * disk. The tests read the archives back with OpenPublished and compare the result with the source
 * JSON. Tests that need faulty or changed tables work on a copy in a temporary folder, so the real
 * assets are only read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "support/TempDir.h"
#include "tools/common/CodeUnitMask.h"
#include "tools/common/MasterPack.h"
#include "tools/common/MasterTable.h"
#include "tools/common/ZipBytes.h"

namespace fs = std::filesystem;

namespace {

// The project's real tables, so a fault in them fails these tests as well.
const fs::path kAssets = fs::path(VOLTKIN_SOURCE_DIR) / "assets" / "master";
// Packing and reading back must use the same mask.
constexpr std::uint8_t kMask = 0x5B;

nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    // A file that is missing or malformed gives a discarded value instead of an exception, so a
    // comparison with it fails in the test that asked.
    return nlohmann::json::parse(in, nullptr, false);
}

void WriteJson(const fs::path& p, const nlohmann::json& j) {
    // The folder may not exist yet, as with env/testC, which the tests create by writing a table
    // into it.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << j.dump(2);
}

// The plain text of a published archive, read the way the game reads it.
nlohmann::json OpenPublished(const tools::PublishedFile& f, std::uint8_t mask) {
    // The failures stay distinguishable: null when the archive cannot be read or the mask cannot
    // be applied, a discarded value when text came out that is no JSON. Callers check for an
    // object or for discarded.
    const std::optional<tools::ZipEntry> entry = tools::ReadFirstEntry(f.bytes);
    if (!entry) return nlohmann::json();
    const std::optional<std::string> text = tools::ApplyCodeUnitMask(entry->content, mask);
    if (!text) return nlohmann::json();
    return nlohmann::json::parse(*text, nullptr, false);
}

class MasterPackTree : public ::testing::Test {
protected:
    // A copy of the real tables to change.
    fs::path CopyAssets() {
        const fs::path to = dir_ / "master";
        // Without an overwrite option fs::copy fails on files that already exist, so a second call
        // in one test needs the old copy removed first.
        fs::copy(kAssets, to, fs::copy_options::recursive);
        return to;
    }
    // Has to stay ahead of dir_, which refers to its path.
    const testsupport::TempDir tmp_{"voltkin-masterpack"};
    const fs::path& dir_ = tmp_.path;
};

TEST(MasterPack, RoundTripKeepsEveryTableOfEveryEnvironment) {
    // The empty list asks for all known environments, as the set of paths at the end confirms.
    const tools::PackResult result = tools::BuildPublishedFiles(kAssets, kMask, {});
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();

    std::set<std::string> paths;
    for (const tools::PublishedFile& f : result.files) {
        paths.insert(f.path);
        const std::optional<tools::ZipEntry> entry = tools::ReadFirstEntry(f.bytes);
        ASSERT_TRUE(entry) << f.path;
        EXPECT_EQ(entry->name.find('/'), std::string::npos) << "the entry must lie at the archive's root";
        EXPECT_EQ(fs::path(f.path).filename().string(), entry->name + ".zip");
        // The text field holds the content before scrambling, so equality would mean the mask was
        // never applied.
        EXPECT_NE(entry->content, f.text) << "the entry is scrambled";

        const nlohmann::json root = OpenPublished(f, kMask);
        ASSERT_TRUE(root.is_object()) << f.path;
        const nlohmann::json& master = root["gameMaster"];
        ASSERT_TRUE(master.is_object()) << f.path;
        // The entry name decides which tables to expect: names beginning with "version" carry the
        // version master, all others the game master.
        const tools::MasterKind kind =
            entry->name.rfind("version", 0) == 0 ? tools::MasterKind::Version : tools::MasterKind::Game;

        // "voltkin/master/" is 15 characters long. In
        // "voltkin/master/prd/version.json.encrypted.zip" the last slash is at 18, so 18 - 15 = 3
        // characters are taken: "prd".
        const std::string env = f.path.substr(15, f.path.rfind('/') - 15);
        size_t expected = 0;
        for (const tools::TableDef& def : tools::MasterTables()) {
            if (def.master != kind) continue;
            ++expected;
            const std::string name(def.name);
            // Stops the test before the lookup below, because reading an absent key of a const
            // object is undefined.
            ASSERT_TRUE(master.contains(name)) << f.path << " lacks " << name;
            // An environment's own table wins over the base table of the same name, the same
            // choice the packer has to make.
            fs::path source = kAssets / "env" / env / (name + ".json");
            if (!fs::exists(source)) source = kAssets / (name + ".json");
            EXPECT_EQ(master[name], ReadJson(source)) << f.path << " " << name;
            // Header, type row, then data rows.
            const nlohmann::json& table = master[name];
            ASSERT_GE(table.size(), 2u);
            EXPECT_EQ(table[0].size(), def.columns.size());
            EXPECT_EQ(table[1][0], "int");
        }
        // Each expected table was found above, so equal counts mean there is no extra one either.
        EXPECT_EQ(master.size(), expected) << f.path;
        // The numbers are fixed on purpose of comparison with something outside MasterTables(): a
        // table added to or dropped from the definitions has to be changed here too.
        EXPECT_EQ(expected, kind == tools::MasterKind::Version ? 2u : 24u);
    }

    std::set<std::string> want;
    for (const std::string& env : tools::KnownEnvironments()) {
        // Each environment gets a version file and a game file. In stg and prd the game file's
        // name starts with the app version, which for the real tables is 1.0.0 alone.
        want.insert("voltkin/master/" + env + "/version.json.encrypted.zip");
        if (env == "stg" || env == "prd")
            want.insert("voltkin/master/" + env + "/1.0.0_and_game.json.encrypted.zip");
        else
            want.insert("voltkin/master/" + env + "/game.json.encrypted.zip");
    }
    EXPECT_EQ(paths, want);
}

// Nothing that changes from run to run, such as the current time, may get into an archive.
TEST(MasterPack, TheSameTablesGiveTheSameBytes) {
    const auto a = tools::BuildPublishedFiles(kAssets, kMask, {"prd"});
    const auto b = tools::BuildPublishedFiles(kAssets, kMask, {"prd"});
    // One version master and one game master; the counts also keep the loop below from passing
    // over an empty list.
    ASSERT_EQ(a.files.size(), 2u);
    ASSERT_EQ(b.files.size(), 2u);
    for (size_t i = 0; i < a.files.size(); ++i) EXPECT_EQ(a.files[i].bytes, b.files[i].bytes);
}

TEST(MasterPack, AWrongMaskDoesNotRestoreTheText) {
    const auto r = tools::BuildPublishedFiles(kAssets, kMask, {"prd"});
    ASSERT_FALSE(r.files.empty());
    // The mask differs in a single bit. Discarded, and not null, means the archive opened and the
    // mask could be applied, but the outcome was not JSON.
    EXPECT_TRUE(OpenPublished(r.files[0], kMask ^ 1).is_discarded());
    EXPECT_TRUE(OpenPublished(r.files[0], kMask).is_object());
}

TEST_F(MasterPackTree, EnvironmentFolderReplacesOneTableForThatEnvironmentOnly) {
    const fs::path src = CopyAssets();
    nlohmann::json params = ReadJson(src / "parameter.json");
    // Rows 0 and 1 are the header and the types, so this is the third value of the first data row.
    params[2][2] = 12345;
    WriteJson(src / "env" / "testC" / "parameter.json", params);

    const auto r = tools::BuildPublishedFiles(src, kMask, {"testC", "testD"});
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    for (const tools::PublishedFile& f : r.files) {
        // The parameter table belongs to the game master, so version files are passed over.
        if (f.path.find("game.json") == std::string::npos) continue;
        const nlohmann::json master = OpenPublished(f, kMask)["gameMaster"];
        const bool isC = f.path.find("/testC/") != std::string::npos;
        // Checks both directions: the new value must appear for testC and must not leak into
        // testD.
        EXPECT_EQ(master["parameter"][2][2] == 12345, isC) << f.path;
        // A table without a replacement still comes from the base folder, in testC too.
        EXPECT_EQ(master["word"], ReadJson(src / "word.json"));
    }
}

TEST_F(MasterPackTree, OneGameMasterPerReleasedAppVersionInStgAndPrd) {
    const fs::path src = CopyAssets();
    nlohmann::json released = ReadJson(src / "released_master.json");
    // The app version is the second value of a row. These rows matter to stg, which names its game
    // files after them; dev keeps its one game.json whatever is released.
    released.push_back({2, "1.1.0", 2, 2});
    released.push_back({3, "1.1.0", 3, 3});  // the same file name once
    WriteJson(src / "released_master.json", released);

    const auto r = tools::BuildPublishedFiles(src, kMask, {"stg", "dev"});
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    std::set<std::string> paths;
    for (const auto& f : r.files) paths.insert(f.path);
    EXPECT_EQ(paths, (std::set<std::string>{
                         "voltkin/master/stg/version.json.encrypted.zip",
                         "voltkin/master/stg/1.0.0_and_game.json.encrypted.zip",
                         "voltkin/master/stg/1.1.0_and_game.json.encrypted.zip",
                         "voltkin/master/dev/version.json.encrypted.zip",
                         "voltkin/master/dev/game.json.encrypted.zip",
                     }));
}

TEST_F(MasterPackTree, FaultsOfTheSourceTreeAreReported) {
    struct Case {
        const char* what;
        // Each case damages a fresh copy in one way, and some line of the errors must contain its
        // "mentions" text. Other errors may stand beside it, since one fault can lead to several.
        std::function<void(const fs::path&)> spoil;
        const char* mentions;
    };
    const Case cases[] = {
        {"a missing table", [](const fs::path& s) { fs::remove(s / "bg.json"); }, "bg.json: missing"},
        {"a misspelt table file", [](const fs::path& s) { fs::copy_file(s / "bg.json", s / "bgs.json"); },
         "bgs.json"},
        {"an unknown environment", [](const fs::path& s) { fs::create_directories(s / "env" / "qa"); }, "qa"},
        {"an app version that cannot name a file",
         [](const fs::path& s) {
             nlohmann::json r = ReadJson(s / "released_master.json");
             // The app version becomes the start of a file name, so with a slash and dots in it
             // the archive would land in another folder.
             r[2][1] = "../1.0.0";
             WriteJson(s / "released_master.json", r);
         },
         "cannot name a file"},
        {"no released app version",
         [](const fs::path& s) {
             nlohmann::json r = ReadJson(s / "released_master.json");
             // Takes out the row at index 2 and leaves the header and type rows: a well-formed
             // table that names no app version.
             r.erase(2);
             WriteJson(s / "released_master.json", r);
         },
         "no row"},
        {"a file that is no JSON", [](const fs::path& s) { std::ofstream(s / "color.json") << "[1,"; },
         "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Clears the damage of the previous case, which would otherwise add its errors to this one
        // and also make the copy fail.
        fs::remove_all(dir_ / "master");
        const fs::path src = CopyAssets();
        c.spoil(src);
        const auto r = tools::BuildPublishedFiles(src, kMask, {"prd"});
        ASSERT_FALSE(r.errors.empty()) << c.what;
        bool found = false;
        for (const std::string& e : r.errors) found = found || e.find(c.mentions) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << r.errors.front();
    }
    // An unknown environment is an error when asked for as well, not just when a folder bears its
    // name; here the tables themselves are in order.
    EXPECT_FALSE(tools::BuildPublishedFiles(kAssets, kMask, {"qa"}).errors.empty());
}

// A fault of a base table is one line naming every environment it breaks; a fault of one
// environment's own table names that one only.
TEST_F(MasterPackTree, EachFaultIsOneLineNamingItsEnvironments) {
    const fs::path src = CopyAssets();
    nlohmann::json bg = ReadJson(src / "bg.json");
    // Text in the integer column of a base table, which breaks each environment that uses it.
    bg[2][0] = "one";
    WriteJson(src / "bg.json", bg);
    nlohmann::json color = ReadJson(src / "color.json");
    // The table loses one value of its first data row and is saved for testB alone, so the base
    // colour table stays whole.
    color[2].erase(0);
    WriteJson(src / "env" / "testB" / "color.json", color);

    const auto r = tools::BuildPublishedFiles(src, kMask, {});
    std::string all;
    // Joins the names with ", " in the order KnownEnvironments gives them, which is the order the
    // message must use.
    for (const std::string& env : tools::KnownEnvironments()) all += (all.empty() ? "" : ", ") + env;
    // Messages count data rows from 1, so index 2 in the JSON is "row 1". The base fault comes
    // first, and the lists are compared whole: a line repeated for each environment would fail.
    const std::vector<std::string> expected{
        "[" + all + "] " + (src / "bg.json").string() + ": row 1: \"id\" must hold a value of type int",
        "[testB] " + (src / "env" / "testB" / "color.json").string() + ": row 1: expected " +
            std::to_string(color[0].size()) + " values",
    };
    EXPECT_EQ(r.errors, expected);
}

TEST(MasterTable, ValidationFindsEachFault) {
    const tools::TableDef& bg = *tools::FindTable("bg");
    // The layout of each table: column names, then type words, then data rows. This one is the
    // pattern that the faulty cases below each break in one place.
    const nlohmann::json good =
        nlohmann::json::parse(R"([["id","name"],["int","string"],[1,"Sky"],[2,"Night"]])");
    EXPECT_TRUE(tools::ValidateTable(bg, good, "bg").errors.empty());
    // Column order is free.
    EXPECT_TRUE(
        tools::ValidateTable(bg, nlohmann::json::parse(R"([["name","id"],["string","int"],["Sky",1]])"), "bg")
            .errors.empty());

    struct Case {
        const char* what;
        const char* table;
        const char* mentions;
    };
    // All of these are valid JSON, so what is refused is the table and not its syntax. A table
    // with a header but no type row gets the same message as one that is no array.
    const Case cases[] = {
        {"not an array", R"({"id":1})", "expected an array"},
        {"no type row", R"([["id","name"]])", "expected an array"},
        {"missing column", R"([["id"],["int"],[1]])", "\"name\" is missing"},
        {"unknown column", R"([["id","name","colour"],["int","string","string"],[1,"Sky","x"]])",
         "unknown column \"colour\""},
        {"column twice", R"([["id","name","name"],["int","string","string"],[1,"a","b"]])", "appears twice"},
        {"wrong type word", R"([["id","name"],["int","text"],[1,"Sky"]])", "must have the type \"string\""},
        {"type row too short", R"([["id","name"],["int"],[1,"Sky"]])", "type row"},
        {"short row", R"([["id","name"],["int","string"],[1]])", "expected 2 values"},
        {"text in an int column", R"([["id","name"],["int","string"],["1","Sky"]])",
         "\"id\" must hold a value of type int"},
        {"fraction in an int column", R"([["id","name"],["int","string"],[1.5,"Sky"]])", "type int"},
        {"number in a text column", R"([["id","name"],["int","string"],[1,7]])", "type string"},
        {"id twice", R"([["id","name"],["int","string"],[1,"Sky"],[1,"Night"]])", "id 1 is used twice"},
    };
    for (const Case& c : cases) {
        const auto load = tools::ValidateTable(bg, nlohmann::json::parse(c.table), "bg");
        ASSERT_FALSE(load.errors.empty()) << c.what;
        bool found = false;
        // One fault may cause further messages, so it is enough that one of them matches.
        for (const std::string& e : load.errors) found = found || e.find(c.mentions) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << load.errors.front();
    }
    // An integer is a valid float.
    const tools::TableDef& param = *tools::FindTable("parameter");
    // The allowance goes one way: 3 passes in a float column, while 1.5 in an int column is among
    // the faults above.
    EXPECT_TRUE(tools::ValidateTable(
                    param,
                    nlohmann::json::parse(
                        R"([["id","keyword","number"],["int","string","float"],[1,"a",3],[2,"b",0.5]])"),
                    "p")
                    .errors.empty());
}

TEST_F(MasterPackTree, WritingReplacesThePublishedTree) {
    const auto r = tools::BuildPublishedFiles(kAssets, kMask, {"prd"});
    ASSERT_TRUE(r.errors.empty());
    // A leftover of an environment that is no longer published. It lies under voltkin/master, so
    // it must go, while other.txt beside the voltkin folder does not belong to the published tree
    // and must stay.
    const fs::path stale = dir_ / "out" / "voltkin" / "master" / "old" / "game.json.encrypted.zip";
    fs::create_directories(stale.parent_path());
    std::ofstream(stale) << "x";
    const fs::path keep = dir_ / "out" / "other.txt";
    std::ofstream(keep) << "x";

    // The result is a list of errors, empty on success.
    EXPECT_TRUE(tools::WritePublishedFiles(dir_ / "out", r.files).empty());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(keep));
    for (const auto& f : r.files) {
        // Read in binary so that the comparison sees the archive's bytes unchanged.
        std::ifstream in(dir_ / "out" / f.path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, f.bytes) << f.path;
    }
}

// The content service may be serving the tree while it is published again (a second make
// play): every file stays readable throughout, old or new, never missing or half written.
TEST_F(MasterPackTree, PublishingOverAServedTreeNeverLeavesAFileMissing) {
    const auto r = tools::BuildPublishedFiles(kAssets, kMask, {"prd", "dev"});
    ASSERT_TRUE(r.errors.empty());
    const fs::path out = dir_ / "out";
    // The tree is complete before the reader starts, so any file it fails to find was taken away
    // by a later publish.
    ASSERT_TRUE(tools::WritePublishedFiles(out, r.files).empty());
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
    std::atomic<int> reads{0};
    std::string fault;  // the reader's until it is joined
    std::thread reader([&] {
        while (!stop && !failed) {
            for (const tools::PublishedFile& f : r.files) {
                std::ifstream in(out / f.path, std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
                // The same files are published each time, so old and new content are equal and any
                // difference is a fault of the writing.
                if (bytes != f.bytes) {
                    // The stream tests false when the file could not be opened, which means
                    // missing; if it opened, the content was short or mixed.
                    fault = f.path + (in ? ": read in part" : ": missing");
                    failed = true;
                }
                ++reads;
            }
        }
    });
    for (int i = 0; i < 20 && fault.empty(); ++i)
        EXPECT_TRUE(tools::WritePublishedFiles(out, r.files).empty());
    stop = true;
    // The reader has to be finished before its fault text is examined below.
    reader.join();
    EXPECT_EQ(fault, "");
    // Shows that the reader compared at least one file; without that, an empty fault would say
    // nothing.
    EXPECT_GT(reads, 0);
}

}  // namespace
