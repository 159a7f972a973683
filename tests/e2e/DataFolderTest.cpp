// The voltkin program and its data folder as a person meets them: a second copy on the same
// folder ends at once and touches nothing, a named pipe where a file of the folder belongs ends
// the start-up with one line instead of hanging, and a headless start waits for the network
// without spinning and counts the same frames on every identical run.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/Programs.h"
#include "support/TempDir.h"
#include "tools/common/DevCdnServer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::builtProgram;
using testsupport::Program;
using testsupport::ProgramRun;
using testsupport::runProgram;
using testsupport::StartedProgram;

// The published master files and the geo answer on 127.0.0.1, with a gate: while it is shut,
// every request waits in the server, so a copy of the game that has reached the network stays
// in its start-up for as long as the test needs.
class GatedContentServer {
public:
    explicit GatedContentServer(fs::path root) : root_(std::move(root)) {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ++waiting_;
                changed_.notify_all();
                changed_.wait(lock, [this] { return open_ || stopping_; });
                --waiting_;
            }
            if (req.path == "/api/gkeae")
                return res.set_content(tools::GeoAnswer("JP", "13"), "application/json");
            tools::ContentFile file = tools::OpenContentPath(root_, req.path);
            if (file.check != tools::PathCheck::Ok) {
                res.status = 404;
                return;
            }
            res.set_content(std::move(file.body), "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~GatedContentServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void setOpen(bool open) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = open;
        }
        changed_.notify_all();
    }
    // True once a request waits at the shut gate (within a bound for a program that never asks).
    bool awaitWaitingRequest() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [this] { return waiting_ > 0; });
    }

private:
    fs::path root_;
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    bool stopping_ = false;
    int waiting_ = 0;
};

// A loopback port that takes connections (the system completes them) and never answers.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 64);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class DataFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tmp_ = std::make_unique<testsupport::TempDir>("voltkin-datafolder");
        const ProgramRun pack = runProgram({builtProgram("tools/masterpack"),
                                            {"--out", (tmp_->path / "cdn").string(), "--quiet"},
                                            BaseEnv(),
                                            tmp_->path},
                                           tmp_->path);
        ASSERT_EQ(pack.exitCode, 0) << pack.err;
        server_ = std::make_unique<GatedContentServer>(tmp_->path / "cdn");
    }
    static void TearDownTestSuite() {
        server_.reset();
        tmp_.reset();
    }
    void TearDown() override { server_->setOpen(true); }

    static std::vector<std::string> BaseEnv() {
        return {"HOME=" + tmp_->path.string(), "PATH=/usr/bin:/bin"};
    }

    // voltkin --headless on `data` for 300 frames (the game waits on its consent popup after the
    // start-up), with both roots on `root` (the content server by default).
    static Program Voltkin(const fs::path& data, const std::string& root = {}) {
        std::vector<std::string> env = BaseEnv();
        env.push_back("VOLTKIN_CONTENT_ROOT=" + (root.empty() ? server_->address() : root));
        env.push_back("VOLTKIN_GEO_ROOT=" + (root.empty() ? server_->address() : root));
        return {builtProgram("app/voltkin"),
                {"--headless", "--data-dir", data.string(), "--frames", "300"},
                env,
                tmp_->path};
    }
    static ProgramRun Run(const Program& p) { return runProgram(p, tmp_->path); }

    // Names, sizes and modification times of everything in a folder.
    static std::map<std::string, std::pair<uintmax_t, int64_t>> Snapshot(const fs::path& folder) {
        std::map<std::string, std::pair<uintmax_t, int64_t>> out;
        for (const auto& e : fs::directory_iterator(folder)) {
            struct stat st {};
            ::lstat(e.path().c_str(), &st);
            out[e.path().filename().string()] = {static_cast<uintmax_t>(st.st_size),
                                                 st.st_mtim.tv_sec * 1'000'000'000 + st.st_mtim.tv_nsec};
        }
        return out;
    }

    static std::string FramesLine(const std::string& out) {
        const size_t at = out.rfind("frames=");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    }

    static inline std::unique_ptr<testsupport::TempDir> tmp_;
    static inline std::unique_ptr<GatedContentServer> server_;
};

TEST_F(DataFolder, TwoCopiesOnANewFolderOneRunsTheOtherEndsAndTouchesNothing) {
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path data = tmp_->path / ("lock-" + std::to_string(round));
        const std::string line = "voltkin: another voltkin is using the data folder " + data.string() + "\n";
        // Both start at once on a folder that does not exist yet; the one that gets it waits at the
        // shut gate, so the other is sure to meet it.
        server_->setOpen(false);
        StartedProgram a(Voltkin(data), tmp_->path), b(Voltkin(data), tmp_->path);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!a.ended(50) && !b.ended(50) && std::chrono::steady_clock::now() < deadline) {
        }
        const bool aLost = a.ended();
        ASSERT_TRUE(aLost || b.ended()) << "neither copy ended";
        StartedProgram& winner = aLost ? b : a;
        StartedProgram& loser = aLost ? a : b;
        const ProgramRun lost = loser.finish();
        EXPECT_EQ(lost.exitCode, 1);
        EXPECT_EQ(lost.err, line);
        EXPECT_EQ(lost.out, "");

        // A third copy while the first waits on the network leaves every file as it was.
        ASSERT_TRUE(server_->awaitWaitingRequest());
        const auto before = Snapshot(data);
        const ProgramRun third = Run(Voltkin(data));
        EXPECT_EQ(third.exitCode, 1);
        EXPECT_EQ(third.err, line);
        EXPECT_EQ(Snapshot(data), before);

        server_->setOpen(true);
        const ProgramRun won = winner.finish();
        EXPECT_EQ(won.exitCode, 0) << won.err;
        EXPECT_NE(won.out.find("start-up: services ready\n"), std::string::npos) << won.out;

        // The folder serves the next start, from the stored game master.
        const ProgramRun next = Run(Voltkin(data));
        EXPECT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(next.err, "");
        if (HasFailure()) break;
    }
}

// The system frees the folder of a copy that is killed: the next start has it.
TEST_F(DataFolder, AKilledCopyLeavesTheFolderToTheNextStart) {
    const fs::path data = tmp_->path / "killed";
    server_->setOpen(false);
    {
        StartedProgram killed(Voltkin(data), tmp_->path);
        ASSERT_TRUE(server_->awaitWaitingRequest());
    }  // killed with SIGKILL while it holds the folder
    server_->setOpen(true);
    const ProgramRun next = Run(Voltkin(data));
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("start-up: services ready\n"), std::string::npos) << next.out;
}

// A named pipe opened for reading or writing blocks until someone opens its other end: each file
// of the folder is opened without blocking, and anything but a regular file ends the start-up.
TEST_F(DataFolder, ANamedPipeInPlaceOfAFileEndsTheStartUpWithOneLine) {
    const fs::path used = tmp_->path / "used";
    const ProgramRun first = Run(Voltkin(used));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The saved data's files end the start-up on the loading screen's saved-data popup (its text
    // first); the SDK files end it before the loading screen.
    const struct {
        const char* file;
        std::string line;
        bool popup;
    } cases[] = {
        {"tmp.png", "the data folder's {} is a named pipe, not a regular file", true},
        {"tmp.png-journal", "the data folder's {} is a named pipe, not a regular file", true},
        {".lock", "the data folder's {} is a named pipe, not a regular file", true},
        {"Data.bytes", "the data folder's {} is a named pipe, not a regular file", true},
        {"Data.bytes.local.json", "the data folder's {} is a named pipe, not a regular file", true},
        {"Data.bytes.key.json", "the data folder's {} is a named pipe, not a regular file", true},
        {"sdk_events.jsonl", "the SDK event log {} is a named pipe, not a regular file", false},
        {"sim_sdk.json", "the SDK script {} is a named pipe, not a regular file", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path data = tmp_->path / (std::string("pipe-") + c.file);
        fs::copy(used, data, fs::copy_options::recursive);
        const fs::path pipe = data / c.file;
        fs::remove(pipe);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        Program p = Voltkin(data);
        p.timeoutSeconds = 60;
        const ProgramRun run = Run(p);
        EXPECT_FALSE(run.timedOut) << "the start-up hung on the pipe";
        EXPECT_EQ(run.exitCode, 1);
        std::string line = c.line;
        line.replace(line.find("{}"), 2, pipe.string());
        const std::string popup =
            c.popup ? "voltkin: Error: The saved data cannot be read: " + (data / "tmp.png").string() + "\n"
                    : "";
        EXPECT_EQ(run.err, popup + "voltkin: " + line + "\n");
        EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo) << "the pipe is left where it was";
    }
}

// Headless frames are 1/60 s of virtual time each, and the network takes none of it: the loop
// sleeps while it waits for an answer, and identical runs count the same frames.
TEST_F(DataFolder, AHeadlessStartWaitsForTheNetworkWithoutSpinningAndCountsTheSameFrames) {
    {
        SilentServer silent;
        // Two side by side: the master client's time-out (30 s) bounds each.
        StartedProgram a(Voltkin(tmp_->path / "silent-a", silent.address()), tmp_->path);
        StartedProgram b(Voltkin(tmp_->path / "silent-b", silent.address()), tmp_->path);
        const ProgramRun runs[] = {a.finish(), b.finish()};
        for (const ProgramRun& run : runs) {
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_NE(run.err.find("did not answer in time"), std::string::npos) << run.err;
            EXPECT_LT(run.cpuSeconds, 0.10 * run.wallSeconds)
                << run.cpuSeconds << " s of processor time in " << run.wallSeconds << " s";
        }
        EXPECT_NE(FramesLine(runs[0].out), "");
        EXPECT_EQ(FramesLine(runs[0].out), FramesLine(runs[1].out));
    }
    // Against a server that answers: a first start (downloading everything) and a later one
    // (reading the game master back) each print the same lines, frame for frame, on every folder.
    std::string cold, warm;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        const fs::path data = tmp_->path / ("frames-" + std::to_string(i));
        for (std::string* expected : {&cold, &warm}) {
            const ProgramRun run = Run(Voltkin(data));
            ASSERT_EQ(run.exitCode, 0) << run.err;
            ASSERT_NE(FramesLine(run.out), "");
            ASSERT_NE(run.out.find("start-up: services ready\n"), std::string::npos) << run.out;
            if (expected->empty()) *expected = run.out;
            EXPECT_EQ(run.out, *expected);
        }
    }
}

// With a TMPDIR that names no folder a test program says so in one line and ends; `make test`
// asks first.
TEST_F(DataFolder, ATmpdirThatNamesNoFolderIsOneLine) {
    const std::string nowhere = (tmp_->path / "nowhere").string();
    const std::string line =
        "TMPDIR names '" + nowhere + "', which is not a folder; unset it or make the folder\n";
    const ProgramRun tests = Run({builtProgram("tests/test_e2e"),
                                  {"--gtest_filter=DataFolder.ATmpdirThatNamesNoFolderIsOneLine"},
                                  {"TMPDIR=" + nowhere, "PATH=/usr/bin:/bin"},
                                  tmp_->path});
    EXPECT_EQ(tests.exitCode, 1);
    EXPECT_EQ(tests.err, "tests: " + line);

    const fs::path check = fs::path(VOLTKIN_SOURCE_DIR) / "scripts" / "check-tmpdir";
    const ProgramRun bad = Run({check, {}, {"TMPDIR=" + nowhere, "PATH=/usr/bin:/bin"}, tmp_->path});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "make test: " + line);
    const ProgramRun good =
        Run({check, {}, {"TMPDIR=" + tmp_->path.string(), "PATH=/usr/bin:/bin"}, tmp_->path});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_EQ(good.err, "");
}

}  // namespace
