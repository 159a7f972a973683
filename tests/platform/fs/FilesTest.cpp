/*
 * Pins down the file helpers on a real file system: writeAtomic swaps in complete contents or
 * leaves the old ones, readAll tells an absent file from an empty one, and ensureDir builds
 * private folder chains. Each test works in its own TempDir and, where a write is involved, mostly
 * judges it by what is left there: contents, mode bits and the number of entries. Two tests change
 * process-wide settings, the umask and the file-size limit, and put them back.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fs/Files.h"
#include "support/TempDir.h"

namespace fs = platform::fs;
namespace stdfs = std::filesystem;

namespace {

using testsupport::TempDir;

// Uses lstat so that a symlink would report its own mode, not its target's. The mask keeps the
// set-id and sticky bits, so a stray one fails the comparison too.
mode_t modeOf(const stdfs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// Counts hidden names as well, so a leftover temporary shows up whatever it is called.
size_t entriesIn(const stdfs::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : stdfs::directory_iterator(dir)) ++n;
    return n;
}

TEST(Files, WriteAtomicRoundTripsBytesWithOwnerOnlyModeAndLeavesNoTemporaries) {
    TempDir d;
    const stdfs::path file = d.path / "store.json";
    const mode_t old = ::umask(0);  // a permissive umask must not widen the mode
    // The explicit length of 8 keeps the bytes after the embedded NUL; without it the string would
    // end at "bin".
    const std::string contents[] = {"first", std::string("bin\0ary\xff", 8), ""};
    for (const std::string& c : contents) {
        ASSERT_TRUE(fs::writeAtomic(file, c));
        EXPECT_EQ(fs::readAll(file), c);
        EXPECT_EQ(modeOf(file), 0600u);
    }
    ::umask(old);
    EXPECT_EQ(entriesIn(d.path), 1u);
}

TEST(Files, WriteAtomicTightensAnExistingFilesMode) {
    TempDir d;
    const stdfs::path file = d.path / "open.json";
    std::ofstream(file) << "old";
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(fs::writeAtomic(file, "new"));
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(fs::readAll(file), "new");
}

TEST(Files, WriteAtomicReplacesASymlinkInsteadOfWritingThroughIt) {
    TempDir d;
    const stdfs::path target = d.path / "elsewhere";
    std::ofstream(target) << "keep me";
    const stdfs::path link = d.path / "link.json";
    stdfs::create_symlink(target, link);
    ASSERT_TRUE(fs::writeAtomic(link, "mine"));
    EXPECT_FALSE(stdfs::is_symlink(link));
    EXPECT_EQ(fs::readAll(link), "mine");
    EXPECT_EQ(fs::readAll(target), "keep me");
}

TEST(Files, AFailedWriteLeavesWhatWasThereAndNoTemporaries) {
    TempDir d;
    const stdfs::path folder = d.path / "taken";
    stdfs::create_directory(folder);
    EXPECT_FALSE(fs::writeAtomic(folder, "x"));  // rename over a folder fails
    EXPECT_TRUE(stdfs::is_directory(folder));
    EXPECT_FALSE(fs::writeAtomic(d.path / "missing" / "f.json", "x"));
    // Joining an empty name leaves a path that ends in a slash and has no file name to write to.
    EXPECT_FALSE(fs::writeAtomic(d.path / "", "x"));
    EXPECT_EQ(entriesIn(d.path), 1u);
}

// A write cut short half-way (here by the file-size limit, as a full disk would) keeps the old
// contents and leaves no temporary behind.
TEST(Files, AWriteCutShortKeepsThePreviousContentsAndNoTemporary) {
    TempDir d;
    const stdfs::path file = d.path / "store.json";
    ASSERT_TRUE(fs::writeAtomic(file, "previous"));
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write past the limit
    // fail with an error that writeAtomic can report.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again. 64 KiB against 4 KiB stops the write part-way.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked only after the limit and handler are restored, so a failure cannot
    // leave them changed for later tests.
    const bool wrote = fs::writeAtomic(file, std::string(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
    EXPECT_EQ(entriesIn(d.path), 1u);
}

TEST(Files, ReadAllFindsNothingWhereNoRegularFileIs) {
    TempDir d;
    EXPECT_FALSE(fs::readAll(d.path / "absent"));
    EXPECT_FALSE(fs::readAll(d.path));
    EXPECT_FALSE(fs::readAll(""));
}

TEST(Files, EnsureDirCreatesParentsWithTheModeAndAcceptsExistingFolders) {
    TempDir d;
    const stdfs::path deep = d.path / "a" / "b" / "c";
    ASSERT_TRUE(fs::ensureDir(deep));
    EXPECT_EQ(modeOf(d.path / "a"), 0700u);
    EXPECT_EQ(modeOf(deep), 0700u);
    EXPECT_TRUE(fs::ensureDir(deep));
    // The trailing slash adds an empty last component, which must not count as a folder to create.
    EXPECT_TRUE(fs::ensureDir(d.path / "a" / "b" / "c" / ""));

    std::ofstream(d.path / "file") << "x";
    EXPECT_FALSE(fs::ensureDir(d.path / "file"));
    EXPECT_FALSE(fs::ensureDir(d.path / "file" / "sub"));
    EXPECT_FALSE(fs::ensureDir(""));
}

}  // namespace
