// masterpack refuses a master the race could not run on: each planted value is one error line
// that names its table, row and key; the shipped tables pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/TempDir.h"
#include "tools/common/MasterPack.h"

namespace fs = std::filesystem;

namespace {

// Each case spoils one value in a scratch copy of the master tables, packs that copy, and compares
// the outcome with the error text the case expects. The cases are data: a `plant` function edits
// the JSON through the small helpers below, and one loop at the end copies, plants, packs and
// checks. The unedited tables are packed first, so a later error can be put down to the planted
// value.
const fs::path kAssets = fs::path(VOLTKIN_SOURCE_DIR) / "assets" / "master";

// With exceptions turned off, unparsable text comes back as a discarded JSON value instead of a
// throw.
nlohmann::json Read(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// the packer opens it.
void Write(const fs::path& p, const nlohmann::json& j) {
    std::ofstream(p) << j.dump(1);
}

// Parameter rows hold the key in column 1 and the value in column 2. Data starts at index 2, below
// two heading rows. A key that matches no row changes nothing, and the case then fails for want of
// an error.
void SetParameter(nlohmann::json& table, const std::string& key, double value) {
    for (size_t i = 2; i < table.size(); ++i)
        if (table[i][1] == key) table[i][2] = value;
}

// Column `name` of a table's data rows.
size_t Column(const nlohmann::json& table, const std::string& name) {
    // Row 0 holds the column names. An unknown name falls through to 0, the first column, so the
    // names passed in must match the table exactly.
    for (size_t i = 0; i < table[0].size(); ++i)
        if (table[0][i] == name) return i;
    return 0;
}

// `says` is searched for inside the error, so it can be the whole message or just the part that
// matters.
struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
    const char* says;
};

}  // namespace

TEST(RaceValueCheck, EveryValueTheRaceCouldNotRunOnIsRefusedByName) {
    const Case cases[] = {
        {"block spacing of 1e-6",
         [](const fs::path& d) {
             auto t = Read(d / "parameter.json");
             SetParameter(t, "block_width_interval", 1e-6);
             Write(d / "parameter.json", t);
         },
         "parameter: row 25: \"block_width_interval\" is 1e-06, must be from 1 to 20"},
        {"block spacing of 0.05",
         [](const fs::path& d) {
             auto t = Read(d / "parameter.json");
             SetParameter(t, "block_depth_interval", 0.05);
             Write(d / "parameter.json", t);
         },
         "\"block_depth_interval\" is 0.05, must be from 1 to 20"},
        {"a padding of 1e30",
         [](const fs::path& d) {
             auto t = Read(d / "parameter.json");
             SetParameter(t, "field_width_padding", 1e30);
             Write(d / "parameter.json", t);
         },
         "\"field_width_padding\" is 1e+30, must be from 0 to 100"},
        {"a padding of -1e30",
         [](const fs::path& d) {
             auto t = Read(d / "parameter.json");
             SetParameter(t, "field_depth_padding", -1e30);
             Write(d / "parameter.json", t);
         },
         "\"field_depth_padding\" is -1e+30, must be from 0 to 100"},
        {"a speed of 0, as refused when read",
         [](const fs::path& d) {
             auto t = Read(d / "parameter.json");
             SetParameter(t, "move_speed", 0);
             Write(d / "parameter.json", t);
         },
         "\"move_speed\" is 0, must be above 0"},
        {"an npc that never moves",
         [](const fs::path& d) {
             auto t = Read(d / "npc.json");
             // Error rows count from 1 at the first data row, so index 3 here is reported as row
             // 2.
             t[3][Column(t, "move_speed")] = -1.0;
             Write(d / "npc.json", t);
         },
         "npc: row 2: \"move_speed\" is -1, must be above 0"},
        {"10,000 content rows for one stage",
         [](const fs::path& d) {
             auto t = Read(d / "stage_content.json");
             // The row is copied, not referenced, because `push_back` below can reallocate the
             // array and leave a reference dangling.
             const nlohmann::json row = t[2];
             for (int i = 0; i < 10000; ++i) {
                 nlohmann::json r = row;
                 // Each copy gets its own first column, 100000 to 109999, so the copies differ
                 // from one another there and still belong to stage 1. With the two rows already
                 // present that makes the 10002 in the message.
                 r[0] = 100000 + i;
                 t.push_back(r);
             }
             Write(d / "stage_content.json", t);
         },
         "stage: row 1: stage 1 has 10002 stage_content rows, more than the 20 a race takes"},
        {"a stage of only the goal field",
         [](const fs::path& d) {
             auto t = Read(d / "stage_content.json");
             // The two heading rows are carried over first, since the filter below starts at the
             // data rows.
             nlohmann::json kept = nlohmann::json::array({t[0], t[1]});
             for (size_t i = 2; i < t.size(); ++i)
                 if (t[i][Column(t, "stage_id")] != 2) kept.push_back(t[i]);
             Write(d / "stage_content.json", kept);
         },
         "stage: row 2: stage 2 cannot be decided: it has no content row, only the goal field"},
        {"no lane for the player",
         [](const fs::path& d) {
             auto t = Read(d / "stage.json");
             t[4][Column(t, "npc_id_list")] = "1,2,3";
             Write(d / "stage.json", t);
         },
         "stage 3 cannot be decided: its runner list \"1,2,3\" has no lane for the player (0)"},
        {"more runners than lanes",
         [](const fs::path& d) {
             auto t = Read(d / "stage.json");
             // The list still contains 0, the player, so only the count of five is wrong.
             t[4][Column(t, "npc_id_list")] = "0,1,2,3,4";
             Write(d / "stage.json", t);
         },
         "names 5 runners, more than the 4 lanes"},
    };
    EXPECT_TRUE(tools::BuildPublishedFiles(kAssets, 0x5B, {"prd"}).errors.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir tmp("voltkin-race-values");
        const fs::path master = tmp / "master";
        // The edits go to a copy made afresh for each case, so one planted value can't leak into
        // the next case or into the source tree.
        fs::copy(kAssets, master, fs::copy_options::recursive);
        c.plant(master);
        const tools::PackResult r = tools::BuildPublishedFiles(master, 0x5B, {"prd"});
        // Exactly one error is wanted: a second would mean one bad value is reported twice or
        // upsets another check. The conditional keeps `front()` from being called on an empty
        // list.
        ASSERT_EQ(r.errors.size(), 1u) << (r.errors.empty() ? "no error" : r.errors.front());
        EXPECT_NE(r.errors.front().find(c.says), std::string::npos) << r.errors.front();
        // `rfind` with position 0 matches only at the start, so this checks that the line opens
        // with the environment.
        EXPECT_EQ(r.errors.front().rfind("[prd] ", 0), 0u) << r.errors.front();
        EXPECT_TRUE(r.files.empty());
    }
}
