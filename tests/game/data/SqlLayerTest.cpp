// The SQL layer on a real encrypted file: statement texts, create and upgrade, binding and
// reading, transactions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DataDir.h"
#include "game/data/dao/PlayerBaseDAO.h"
#include "game/data/dao/PlayerBaseDTO.h"
#include "game/data/sql/DataTable.h"
#include "game/data/sql/QueryBuilder.h"
#include "game/data/sql/SQLiteHelper.h"

namespace {

constexpr int kOk = SQLiteHelper::kOk;

// A record with one field for each kind of value the layer converts: int, 64-bit integer, float,
// bool and text. The defaulted comparison covers every member, so a round trip that loses one
// field fails.
struct SampleDTO : PlayerBaseDTO {
    int Id = 0;
    int64_t Stamp = 0;
    float Rate = 0;
    bool Flag = false;
    std::string Name;
    bool operator==(const SampleDTO&) const = default;
    static const std::array<game::Column<SampleDTO>, 5> Columns;
};
// Entry order is the column order, so First(..., 3) means id, stamp and rate. The defaults 7 and
// 'none' differ from the member initialisers 0 and "", which lets a test tell a column default
// from an untouched field.
inline constexpr std::array<game::Column<SampleDTO>, 5> SampleDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &SampleDTO::Id},
    {"stamp", AttrType::Integer, "7", &SampleDTO::Stamp},
    {"rate", AttrType::Real, "0", &SampleDTO::Rate},
    {"flag", AttrType::Integer, "0", &SampleDTO::Flag},
    {"name", AttrType::Text, "'none'", &SampleDTO::Name},
}};
static_assert(game::ValidColumns(SampleDTO::Columns));

class SampleDAO : public PlayerBaseDAO<SampleDTO> {
public:
    std::string_view TableName() const override { return "sample"; }
    // The table gets a seed row when it is empty, but true here does not cap it at one row:
    // StoredTableWiderThanDeclarationIsLeftAlone reads back two.
    bool _isSingleCol() const override { return true; }
};

// Needs n <= v.size(); the result stands for the declaration an older or narrower writer would
// use.
std::vector<std::string> First(const std::vector<std::string>& v, size_t n) {
    return {v.begin(), v.begin() + n};
}

class SqlLayer : public DataDirTest {
protected:
    SQLiteHelper& db = SQLiteHelper::I();
    SampleDAO dao;

    // Reads the CREATE TABLE text that SQLite keeps, over a separate connection, so the check does
    // not rest on the helper being tested.
    std::string Schema() {
        const std::string key = KeyValueStoreUtility::GetDBKey();
        RawDb raw(DbPath(), key);
        return raw.Scalar("SELECT sql FROM sqlite_master WHERE name='sample';");
    }
};

}  // namespace

TEST(QueryBuilderTexts, CreateAndWriteStatements) {
    const std::vector<std::string> attrs{"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL"};
    const std::vector<std::string> names{"id", "skin_id"};
    const std::vector<std::string> defaults{"1", "0"};
    // The primary key column gets no DEFAULT clause although a default of "1" is passed for it;
    // skin_id does get one.
    EXPECT_EQ(
        QueryBuilder::CreateTableQuery("player_skin", attrs, names, defaults),
        "CREATE TABLE player_skin ( id INTEGER PRIMARY KEY NOT NULL, skin_id INTEGER NOT NULL DEFAULT 0 );");
    // The count 2 sets how many names and placeholders are written. REPLACE makes a row with an
    // existing primary key overwrite the stored one.
    EXPECT_EQ(QueryBuilder::InsertDataQuery("player_skin", names, 2),
              "REPLACE INTO player_skin (id,skin_id) VALUES (?,?);");
    EXPECT_EQ(QueryBuilder::GetInsertAttriList(attrs, {}), attrs);

    // Lists that cannot describe a table: empty ones, an empty name, an empty attribute, and two
    // attributes against one name.
    struct Case {
        std::vector<std::string> attrs, names;
    } unusable[] = {
        {{}, {}},       {attrs, {}}, {{}, names}, {attrs, {"id", ""}}, {{"", "INTEGER NOT NULL"}, names},
        {attrs, {"id"}}};
    for (const Case& c : unusable)
        EXPECT_EQ(QueryBuilder::CreateTableQuery("t", c.attrs, c.names, defaults), "");
}

TEST(QueryBuilderTexts, RecordsBecomeColumnMajorTexts) {
    SampleDTO a;
    a.Id = 1, a.Stamp = 2208988800, a.Rate = 0.1f, a.Flag = true, a.Name = "x";
    SampleDTO b;
    b.Id = 2;
    const std::vector<SampleDTO> records{a, b};
    // The result is indexed data[column][record], so two records of five columns give five lists
    // of two texts.
    const auto data = QueryBuilder::CreateDataList(std::span<const SampleDTO>(records));
    ASSERT_EQ(data.size(), 5u);
    EXPECT_EQ(data[1], (std::vector<std::string>{"2208988800", "0"}));
    // 0.1f becomes the short text "0.1", not the longer decimal expansion of the stored float.
    EXPECT_EQ(data[2], (std::vector<std::string>{"0.1", "0"}));
    // Booleans travel as these words here, yet end up as the integers 1 and 0 in the table, as
    // ValuesRoundTripWithTheirTypes checks.
    EXPECT_EQ(data[3], (std::vector<std::string>{"True", "False"}));
    EXPECT_EQ(data[4], (std::vector<std::string>{"x", ""}));
}

TEST(DataTableRows, RowLengthAndNullDefaults) {
    DataTable t;
    t.Columns = {"id", "name"};
    // One value for two columns is refused and nothing is stored, so a row always has a cell for
    // each column.
    EXPECT_FALSE(t.AddRow({int64_t{1}}));
    EXPECT_TRUE(t.Rows.empty());
    EXPECT_TRUE(t.AddRow({int64_t{1}, std::monostate{}}));
    EXPECT_TRUE(IsNull(t[0]["name"]));
    EXPECT_TRUE(IsNull(t[0]["missing"]));
    EXPECT_EQ(std::get<std::string>(t[0].Get("name", std::string("dflt"))), "dflt");
    // The fallback is used for null alone. A present value keeps its own type, even when the
    // fallback is of another type.
    EXPECT_EQ(std::get<int64_t>(t[0].Get("id", std::string("dflt"))), 1);
    // A row index past the end yields an empty row instead of reading outside Rows.
    EXPECT_TRUE(t[5].Entries().empty());
}

TEST_F(SqlLayer, CreateIsIdempotentAndUpgradeAppendsDefaults) {
    // An older version of the table: its first three columns, one row.
    ASSERT_EQ(db.CreateTable("sample", First(dao.AttrList(), 3), First(dao.NameList(), 3),
                             First(dao.DefaultList(), 3)),
              kOk);
    // Id 5 cannot be mistaken for a seed row, whose id is 1. Three data lists against five
    // declared columns write the first three.
    ASSERT_EQ(db.InsertDataList("sample", dao.AttrList(), dao.NameList(), {{"5"}, {"42"}, {"0.5"}}), kOk);

    ASSERT_EQ(dao.Init(), kOk);
    const std::string upgraded = Schema();
    EXPECT_NE(upgraded.find("flag INTEGER NOT NULL DEFAULT 0"), std::string::npos) << upgraded;
    EXPECT_NE(upgraded.find("name TEXT NOT NULL DEFAULT 'none'"), std::string::npos) << upgraded;
    // A second Init finds nothing to add; adding the columns again would change the schema text or
    // fail.
    ASSERT_EQ(dao.Init(), kOk);
    EXPECT_EQ(Schema(), upgraded);

    ASSERT_TRUE(dao.Record2Cache());
    ASSERT_EQ(dao.Cache.size(), 1u);  // the table had a row, so no seed row was added
    EXPECT_EQ(dao.Cache[0].Id, 5);
    EXPECT_EQ(dao.Cache[0].Stamp, 42);
    EXPECT_FLOAT_EQ(dao.Cache[0].Rate, 0.5f);
    EXPECT_FALSE(dao.Cache[0].Flag);
    // SQLite gives existing rows the default of an added column, so the old row reads 'none'
    // without being rewritten.
    EXPECT_EQ(dao.Cache[0].Name, "none");
}

TEST_F(SqlLayer, StoredTableWiderThanDeclarationIsLeftAlone) {
    ASSERT_EQ(dao.Init(), kOk);
    const std::string before = Schema();
    // Declares two columns for a table that has five: the call succeeds and must not remove the
    // other three.
    ASSERT_EQ(db.CreateTable("sample", First(dao.AttrList(), 2), First(dao.NameList(), 2),
                             First(dao.DefaultList(), 2)),
              kOk);
    EXPECT_EQ(Schema(), before);
    // A writer that knows only two columns fills those; the others keep their defaults.
    ASSERT_EQ(db.InsertDataList("sample", First(dao.AttrList(), 2), First(dao.NameList(), 2), {{"3"}, {"9"}}),
              kOk);
    ASSERT_TRUE(dao.Record2Cache());
    // The seed row that Init put in, plus the new row with id 3.
    ASSERT_EQ(dao.Cache.size(), 2u);
    EXPECT_EQ(dao.Cache[1].Stamp, 9);
    EXPECT_EQ(dao.Cache[1].Name, "none");
}

TEST_F(SqlLayer, SeedRowOnlyIntoEmptyTable) {
    ASSERT_EQ(dao.Init(), kOk);
    ASSERT_TRUE(dao.Record2Cache());
    ASSERT_EQ(dao.Cache.size(), 1u);
    EXPECT_EQ(dao.Cache[0], dao.SeedRecord());
    EXPECT_EQ(dao.Cache[0].Id, 1);
    EXPECT_EQ(dao.Cache[0].Stamp, 7);
    EXPECT_EQ(dao.Cache[0].Name, "none");

    dao.Cache[0].Stamp = 99;
    ASSERT_EQ(dao.SaveAll(), kOk);
    // Succeeds but inserts nothing, as the table has a row. Seeding anyway would replace id 1 and
    // put Stamp back from 99 to 7.
    ASSERT_EQ(db.InsertInitData("sample"), kOk);
    ASSERT_TRUE(dao.Record2Cache());
    ASSERT_EQ(dao.Cache.size(), 1u);
    EXPECT_EQ(dao.Cache[0].Stamp, 99);
}

TEST_F(SqlLayer, ValuesRoundTripWithTheirTypes) {
    ASSERT_EQ(dao.Init(), kOk);
    SampleDTO r;
    r.Id = 1;
    r.Stamp = 2240524800;  // 2041-01-01, past the 32-bit range
    r.Rate = 0.5f;
    r.Flag = true;
    // The quote, semicolon and comment marks would break a statement built by joining texts; bound
    // to a placeholder they are plain data.
    r.Name = "O'Brien; DROP TABLE sample; -- 日本語 ü";
    // Id 1 is also the seed row's id, so saving replaces that row and the reads below find a
    // single one.
    dao.Cache = {r};
    ASSERT_EQ(dao.SaveAll(), kOk);

    RawDb raw(DbPath(), KeyValueStoreUtility::GetDBKey());
    // typeof shows how SQLite stored the value: had the word "True" been bound as text, this would
    // not read integer.
    EXPECT_EQ(raw.Scalar("SELECT typeof(flag) || ':' || flag FROM sample;"), "integer:1");
    EXPECT_EQ(raw.Scalar("SELECT typeof(rate) || ':' || rate FROM sample;"), "real:0.5");
    EXPECT_EQ(raw.Scalar("SELECT stamp FROM sample;"), "2240524800");

    // Emptied so that the comparison below is with what the file returns, not with the record left
    // in memory.
    dao.Cache.clear();
    ASSERT_TRUE(dao.Record2Cache());
    ASSERT_EQ(dao.Cache.size(), 1u);
    EXPECT_EQ(dao.Cache[0], r);

    const DataTable t = db.GetAllData("sample");
    EXPECT_EQ(t.Columns, (std::vector<std::string>{"id", "stamp", "rate", "flag", "name"}));
    EXPECT_EQ(std::get<int64_t>(t[0]["stamp"]), 2240524800);
    EXPECT_EQ(std::get<double>(t[0]["rate"]), 0.5);
}

TEST_F(SqlLayer, EmptyWriteSucceedsAndFailedWriteChangesNothing) {
    ASSERT_EQ(dao.Init(), kOk);
    ASSERT_EQ(db.InsertData("sample", dao.AttrList(), dao.NameList(), std::span<const SampleDTO>()), kOk);

    SampleDTO a;
    a.Id = 1, a.Stamp = 10, a.Name = "kept";
    dao.Cache = {a};
    ASSERT_EQ(dao.SaveAll(), kOk);

    // The second record cannot be bound: nothing of this write may stay, the first row included.
    const std::vector<std::vector<std::string>> bad{
        {"1", "2"}, {"11", "not a number"}, {"0", "0"}, {"0", "0"}, {"a", "b"}};
    EXPECT_NE(db.InsertDataList("sample", dao.AttrList(), dao.NameList(), bad), kOk);
    // A declaration outside the four known ones cannot be written either.
    std::vector<std::string> odd = dao.AttrList();
    odd[4] = "BLOB";
    EXPECT_NE(db.InsertDataList("sample", odd, dao.NameList(), {{"3"}, {"1"}, {"0"}, {"0"}, {"x"}}), kOk);

    ASSERT_TRUE(dao.Record2Cache());
    ASSERT_EQ(dao.Cache.size(), 1u);
    EXPECT_EQ(dao.Cache[0].Stamp, 10);
    EXPECT_EQ(dao.Cache[0].Name, "kept");
    // No transaction or connection was left behind: a plain connection can write at once.
    RawDb raw(DbPath(), KeyValueStoreUtility::GetDBKey());
    // BEGIN IMMEDIATE takes the write lock at once, so it fails as busy if a write transaction is
    // still open on another connection.
    EXPECT_EQ(raw.Exec("BEGIN IMMEDIATE; COMMIT;"), SQLITE_OK);
}

TEST_F(SqlLayer, DropAndMissingTables) {
    ASSERT_EQ(dao.Init(), kOk);
    const std::string before = ReadFile(DbPath());
    EXPECT_FALSE(db.DropTable("no_such_table"));
    EXPECT_EQ(ReadFile(DbPath()), before);

    int rc = kOk;
    // The return code is what tells a failed read from an empty table, since the DataTable comes
    // back empty either way.
    const DataTable t = db.GetAllData("no_such_table", &rc);
    EXPECT_NE(rc, kOk);
    EXPECT_TRUE(t.Columns.empty());
    EXPECT_EQ(db.CountAllData("no_such_table"), 0);

    EXPECT_TRUE(db.DropTable("sample"));
    EXPECT_FALSE(db.DropTable("sample"));
}

TEST_F(SqlLayer, NullReadsAsTheCallersDefault) {
    ASSERT_EQ(dao.Init(), kOk);
    {
        RawDb raw(DbPath(), KeyValueStoreUtility::GetDBKey());
        // Made by hand with nullable columns, because the declared ones are NOT NULL and could not
        // hold these values.
        ASSERT_EQ(raw.Exec("CREATE TABLE loose (id INTEGER PRIMARY KEY, stamp INTEGER, name TEXT);"
                           "INSERT INTO loose VALUES (1, NULL, NULL);"),
                  SQLITE_OK);
    }
    const DataTable t = db.GetAllData("loose");
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_TRUE(IsNull(t[0]["stamp"]));
    // Cells are matched by column name, so a table with three of the five columns still converts.
    // Nulls take the read defaults 0 and "0", not the column defaults 7 and 'none'.
    const SampleDTO r = dao.Row2DTO(t[0]);
    EXPECT_EQ(r.Stamp, 0);       // the player-style read default of a number
    EXPECT_EQ(r.Name, "0");      // and of a text
    EXPECT_FLOAT_EQ(r.Rate, 0);  // absent column
}
