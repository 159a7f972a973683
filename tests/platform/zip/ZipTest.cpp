/*
 * Writes archives in memory with Writer, opens the bytes with Archive and compares what comes
 * back, then does the same with bytes that were cut, corrupted or given a false size. build turns
 * name and content pairs into archive bytes, and withDeclaredSize patches such bytes before they
 * are opened. Opening and reading fail separately: an archive can open while one of its entries
 * refuses to be read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/zip/Archive.h"
#include "platform/zip/Writer.h"

using platform::zip::Archive;
using platform::zip::Writer;

namespace {

std::string allBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    return s;
}

std::string build(const std::vector<std::pair<std::string, std::string>>& entries,
                  Writer::Method method = Writer::Method::Deflate) {
    Writer w;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this helper returns a
    // string. A failed finish gives an empty string, which Archive refuses.
    for (const auto& [name, bytes] : entries) EXPECT_TRUE(w.add(name, bytes, method));
    auto out = w.finish();
    EXPECT_TRUE(out.has_value());
    return out.value_or(std::string());
}

// Writes v low byte first, as zip headers store numbers: 10 becomes 0A 00 00 00. The caller must
// make sure that at + 4 lies within s.
void put32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// Rewrites the uncompressed size that the local and central headers of a one-entry archive declare.
std::string withDeclaredSize(std::string zip, uint32_t size) {
    EXPECT_EQ(zip.compare(0, 4, "PK\x03\x04"), 0);
    // The uncompressed size stands 22 bytes into a local header and 24 bytes into a central one.
    put32(zip, 22, size);
    // Searching from the end finds the central header even if the same four bytes turn up in the
    // entry's data, which comes before it.
    const size_t central = zip.rfind(std::string("PK\x01\x02", 4));
    EXPECT_NE(central, std::string::npos);
    put32(zip, central + 24, size);
    return zip;
}

TEST(Zip, WrittenEntriesReadBackInOrderStoredOrDeflated) {
    const std::string json = R"({"gameMaster":{"version_info":[["id"],["int"],[1]]}})";
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"game.json", json + std::string(5000, ' ')},
        {"データ/表.txt", "日本語のテキスト"},
        {"empty", ""},
        {"bin", allBytes()},
    };
    for (auto method : {Writer::Method::Deflate, Writer::Method::Store}) {
        auto zip = Archive::fromMemory(build(entries, method));
        ASSERT_TRUE(zip);
        ASSERT_EQ(zip->count(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(zip->name(i), entries[i].first);
            EXPECT_EQ(zip->find(entries[i].first), i);
            EXPECT_EQ(zip->read(i), entries[i].second);
        }
    }
    // The same input gives the same bytes.
    EXPECT_EQ(build(entries), build(entries));
}

TEST(Zip, BytesFromASpanAreCopied) {
    const std::string z = build({{"a", "alpha"}});
    std::vector<std::uint8_t> bytes(z.begin(), z.end());
    auto zip = Archive::fromMemory(std::span<const std::uint8_t>(bytes));
    // Wipes the source before the first read, so an archive that only kept a view of it would fail
    // below.
    bytes.assign(bytes.size(), 0);
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->read(0), "alpha");
}

TEST(Zip, LookupsOutsideTheArchiveAreEmpty) {
    auto zip = Archive::fromMemory(build({{"Folder/Entry.json", "x"}}));
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->name(1), "");
    EXPECT_FALSE(zip->read(1));
    EXPECT_FALSE(zip->find("folder/entry.json"));  // case matters
    EXPECT_FALSE(zip->find("Entry.json"));         // no match on the bare name of a nested entry
    // 19 is the 17 characters of the real name plus the NUL and the x. A lookup that stopped at
    // the NUL would wrongly find the entry.
    EXPECT_FALSE(zip->find(std::string("Folder/Entry.json\0x", 19)));
    EXPECT_FALSE(zip->find(""));
}

TEST(Zip, WhatIsNotAnArchiveIsRefused) {
    const std::string good = build({{"a", std::string(3000, 'a')}});
    const std::string cases[] = {
        "",
        "hello, this is not a zip",
        std::string(100, '\0'),
        good.substr(0, good.size() / 2),   // the central directory is gone
        good.substr(0, good.size() - 10),  // the end record is cut
    };
    for (const std::string& c : cases) EXPECT_FALSE(Archive::fromMemory(c)) << c.size();
}

TEST(Zip, ADamagedEntryReadsAsEmptyWhileTheOthersStillRead) {
    // The 256 different bytes compress badly and keep the first entry's data long enough that
    // offsets 40 to 59 fall inside it. The second entry and the central directory stay intact, so
    // the archive still opens.
    std::string z = build({{"a", std::string(4000, 'a') + allBytes()}, {"b", "bravo"}});
    // Corrupt the first entry's deflated data (it starts after the 30-byte header and the name).
    for (size_t i = 40; i < 60; ++i) z[i] = static_cast<char>(z[i] ^ 0x5a);
    auto zip = Archive::fromMemory(z);
    ASSERT_TRUE(zip);
    EXPECT_FALSE(zip->read(0));
    EXPECT_EQ(zip->read(1), "bravo");
}

TEST(Zip, EntriesOverTheCapAreRefusedEvenWhenTheirHeaderUnderstatesTheSize) {
    // One byte over the cap of 1000 used below; a cap of exactly 1001 still lets the entry
    // through.
    const std::string z = build({{"big", std::string(1001, 'z')}});
    auto honest = Archive::fromMemory(z);
    ASSERT_TRUE(honest);
    EXPECT_EQ(honest->read(0, 1001)->size(), 1001u);
    EXPECT_FALSE(honest->read(0, 1000));

    // The header now claims 10 bytes, which passes the cap, while the data still inflates to 1001.
    // Only a limit on the bytes really produced can refuse it.
    auto lying = Archive::fromMemory(withDeclaredSize(z, 10));
    ASSERT_TRUE(lying);
    EXPECT_FALSE(lying->read(0, 1000));
}

TEST(Zip, TheDefaultCapIs64MiB) {
    const uint64_t cap = platform::zip::kMaxEntryBytes;
    ASSERT_EQ(cap, 64u << 20);
    // One byte over the cap, and all zeros so that the archive itself stays small. An explicit
    // larger cap then reads the same entry.
    const std::string z = build({{"zeros", std::string(cap + 1, '\0')}});
    auto honest = Archive::fromMemory(z);
    ASSERT_TRUE(honest);
    EXPECT_FALSE(honest->read(0));
    EXPECT_EQ(honest->read(0, cap + 1)->size(), cap + 1);

    auto lying = Archive::fromMemory(withDeclaredSize(z, 100));
    ASSERT_TRUE(lying);
    EXPECT_FALSE(lying->read(0));
}

TEST(Zip, TheWriterRefusesBadOrRepeatedNames) {
    Writer w;
    EXPECT_TRUE(w.add("a", "1"));
    EXPECT_FALSE(w.add("a", "2"));
    EXPECT_FALSE(w.add("", "3"));
    EXPECT_FALSE(w.add(std::string("b\0c", 3), "4"));
    // A refused add leaves no entry behind, and the writer can still be finished with the first
    // content of "a".
    EXPECT_EQ(w.count(), 1u);
    auto zip = Archive::fromMemory(*w.finish());
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->read(0), "1");
}

TEST(Zip, AnEmptyWriterGivesAnEmptyArchive) {
    // Zero entries still give real archive bytes that open, unlike the empty string refused above.
    auto bytes = Writer().finish();
    ASSERT_TRUE(bytes);
    auto zip = Archive::fromMemory(*bytes);
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->count(), 0u);
}

}  // namespace
