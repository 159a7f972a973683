/*
 * Tests the development content server in three ways: HTTP requests to a server running inside the
 * test process, direct calls to the path and range functions, and the built program started as a
 * child process. The fixture fills a temporary tree, binds a port the system picks, runs the
 * server on a thread and stops and joins it after each test. Tests that need other settings take
 * the same steps by hand: Bind, Run on a thread, Stop, join. The timing tests give the client a
 * limit that tells the server's own time-out from a hang.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include <filesystem>
#include <fstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/Programs.h"
#include "support/TempDir.h"
#include "tools/common/DevCdnServer.h"

namespace fs = std::filesystem;

namespace {

// A TCP connection to 127.0.0.1:port that sends nothing; -1 on failure.
int ConnectRaw(int port) {
    // Close-on-exec keeps the descriptor out of child processes; the caller owns it and must close
    // it.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The address structure holds port and address in network byte order, hence htons here and
    // htonl below.
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A served tree with one master file, and a secret file next to it, outside the root.
class DevCdn : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is one level below the temporary folder, so secret.txt is a real file that a
        // path can reach by climbing: /voltkin/../../secret.txt under the root would name it.
        root_ = base_ / "cdn";
        fs::create_directories(root_ / "voltkin" / "master" / "prd");
        std::ofstream(root_ / "voltkin" / "master" / "prd" / "version.json.encrypted.zip", std::ios::binary)
            << kBody;
        std::ofstream(base_ / "secret.txt") << "secret";
        fs::create_directory_symlink(base_, root_ / "voltkin" / "up");
        fs::create_symlink(base_ / "secret.txt", root_ / "voltkin" / "secret.zip");

        server_ =
            std::make_unique<tools::DevCdnServer>(tools::DevCdnServer::Settings{root_, "DE", "BY", false});
        // Port 0 lets the system choose a free one, so test processes running side by side do not
        // collide. Binding comes before the thread starts because the client needs the number.
        const std::optional<int> port = server_->Bind(0);
        ASSERT_TRUE(port);
        port_ = *port;
        thread_ = std::thread([this] { server_->Run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    }
    void TearDown() override {
        // SetUp may have ended early at its ASSERT, with no thread started; the joinable check
        // covers that. Stop has to come first, since join waits for Run to return, and destroying
        // a thread that is still joinable would end the process.
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
    }
    httplib::Result Get(const std::string& path) { return client_->Get(path.c_str()); }

    // The space after \x04 matters: a hex escape takes in as many hex digits as follow, so an "a"
    // directly behind it would become part of the same byte.
    static constexpr const char* kBody = "PK\x03\x04 a zip";
    // Declared before base_, which refers to its path, and destroyed last, so the folder outlives
    // the server and the client.
    const testsupport::TempDir tmp_{"voltkin-devcdn"};
    const fs::path& base_ = tmp_.path;
    fs::path root_;
    int port_ = 0;
    std::unique_ptr<tools::DevCdnServer> server_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(DevCdn, ServesAFileWithOrWithoutTheTimeStampQuery) {
    for (const char* path : {"/voltkin/master/prd/version.json.encrypted.zip",
                             "/voltkin/master/prd/version.json.encrypted.zip?t=1700000000",
                             "/voltkin/master/prd/version.json.encrypted.zip?x=1&t=5"}) {
        const httplib::Result res = Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_EQ(res->body, kBody) << path;
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/zip");
    }
}

TEST_F(DevCdn, UnknownPathsAreNotFound) {
    // Folders answer 404 just like a missing file, with or without the trailing slash, so there is
    // no listing and no hint that the folder exists.
    for (const char* path :
         {"/voltkin/master/prd/game.json.encrypted.zip", "/", "/voltkin/master", "/voltkin/master/"}) {
        const httplib::Result res = Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST_F(DevCdn, PathsLeavingTheRootAreRefused) {
    // The cases climb with plain, percent-encoded and backslash dots, follow the two links, and
    // write an existing file's path with an empty or "." segment. Those last two stay inside the
    // root and are refused all the same: a file is served under one spelling.
    for (const char* path :
         {"/voltkin/../../etc/passwd", "/voltkin/%2e%2e/%2e%2e/secret.txt", "/../secret.txt",
          "/voltkin/up/secret.txt", "/voltkin/secret.zip", "/voltkin//master/prd/version.json.encrypted.zip",
          "/voltkin/master/prd/./version.json.encrypted.zip", "/voltkin\\..\\secret.txt"}) {
        const httplib::Result res = Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 403) << path;
        // Several of these paths contain the word themselves, so this also fails if the refusal
        // repeats the requested path.
        EXPECT_EQ(res->body.find("secret"), std::string::npos) << path;
    }
}

TEST_F(DevCdn, GeoLookUpAnswersTheConfiguredCodes) {
    // The doubled slash is accepted here, unlike in content paths, where an empty segment gives
    // 403.
    for (const char* path : {"/api/gkeae", "/api/gkeae?t=3", "//api/gkeae"}) {
        const httplib::Result res = Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        // With exceptions turned off a malformed body becomes a discarded value, which the
        // is_object check reports together with the text.
        const nlohmann::json j = nlohmann::json::parse(res->body, nullptr, false);
        ASSERT_TRUE(j.is_object()) << res->body;
        EXPECT_EQ(j, (nlohmann::json{{"c", "DE"}, {"r", "BY"}}));
    }
}

TEST(DevCdnServer, StopBeforeRunDoesNotHang) {
    const testsupport::TempDir root("voltkin-devcdn");
    tools::DevCdnServer server({root.path, "JP", "13", false});
    ASSERT_TRUE(server.Bind(0));
    // The stop request has to be remembered: Run, called afterwards, must see it instead of
    // waiting for a Stop that has already happened.
    server.Stop();
    EXPECT_TRUE(server.Run());  // returns at once
    EXPECT_FALSE(tools::DevCdnServer({root.path, "", "", false}).Run()) << "nothing bound";
}

TEST(DevCdnServer, BindingATakenPortFails) {
    const testsupport::TempDir root("voltkin-devcdn");
    tools::DevCdnServer a({root.path, "", "", false});
    const std::optional<int> port = a.Bind(0);
    ASSERT_TRUE(port);
    tools::DevCdnServer b({root.path, "", "", false});
    // The first server never runs; holding the bound port is enough to make the second Bind return
    // no value.
    EXPECT_FALSE(b.Bind(*port));
}

// A served file swapped for a link out of the root, over and over, while it is being served:
// what is opened is what is checked, so the secret never comes out.
TEST_F(DevCdn, AFileSwappedForALinkOutOfTheRootIsNeverServed) {
    const fs::path dir = root_ / "voltkin";
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        std::error_code ec;
        for (int i = 0; !stop; ++i) {
            // Even rounds prepare a plain file as next0, odd rounds a link as next1, and each is
            // then renamed over flip.zip. A rename replaces its target in one step, so after the
            // first round the reader finds one or the other and no gap between them.
            const fs::path next = dir / ("next" + std::to_string(i % 2));
            fs::remove(next, ec);
            if (i % 2 == 0) {
                // The temporary stream is closed at the end of this statement, before the rename,
                // so a reader cannot meet a half-written "inside".
                std::ofstream(next) << "inside";
            } else {
                fs::create_symlink(base_ / "secret.txt", next, ec);
            }
            fs::rename(next, dir / "flip.zip", ec);
        }
    });
    int served = 0;
    int refused = 0;
    for (int i = 0; i < 4000; ++i) {
        // Called directly rather than over HTTP, which fits many more attempts into the time and
        // so more chances to fall between a check and an open.
        const tools::ContentFile c = tools::OpenContentPath(root_, "/voltkin/flip.zip");
        ASSERT_EQ(c.body.find("secret"), std::string::npos) << "attempt " << i;
        // NotFound is counted in neither total: it is what the first attempts get when they come
        // before the first rename.
        if (c.check == tools::PathCheck::Ok) {
            EXPECT_EQ(c.body, "inside");
            ++served;
        } else if (c.check == tools::PathCheck::Refused) {
            ++refused;
        }
    }
    stop = true;
    swapper.join();
    // Both outcomes must have occurred, or the loop saw just one state of the file and proved
    // nothing about the swap.
    EXPECT_GT(served, 0);
    EXPECT_GT(refused, 0);
}

// Connections that never send a request hold a worker each, until the idle time-out.
TEST_F(DevCdn, IdleConnectionsDoNotStarveARequest) {
    std::vector<int> idle;
    for (int i = 0; i < 64; ++i) {
        const int fd = ConnectRaw(port_);
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
    }
    httplib::Client client("127.0.0.1", port_);
    // A starved request is answered only when an idle one times out (5 s); 3 s tells the two
    // apart and leaves room for a loaded machine.
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(3, 0);
    const httplib::Result res = client.Get("/voltkin/master/prd/version.json.encrypted.zip");
    // Closed before the assertion, which would return from the test and leave 64 descriptors open.
    for (const int fd : idle) ::close(fd);
    ASSERT_TRUE(res) << "no answer within 3 s beside 64 idle connections";
    EXPECT_EQ(res->status, 200);
}

// Clients that drip their request a byte at a time (each byte well inside any per-read time-out)
// hold a worker only until their request's deadline, so a request behind them is answered.
TEST(DevCdnServer, DrippingClientsAreCutAtTheirRequestsDeadline) {
    const testsupport::TempDir root("voltkin-devcdn");
    root.write("voltkin/a.zip", "content");
    tools::DevCdnServer::Settings settings{root.path, "", "", false};
    // Six drippers fill the 4 workers and leave two waiting. With a deadline of 1 s the first four
    // are cut after about a second, which frees workers for the other two and for the real
    // request, well within its 4 s.
    settings.workers = 4;
    settings.requestTimeoutSeconds = 1;
    tools::DevCdnServer server(settings);
    const std::optional<int> port = server.Bind(0);
    ASSERT_TRUE(port);
    std::thread serving([&] { server.Run(); });

    constexpr int kDrippers = 6;
    std::atomic<int> connected{0};
    std::atomic<int> cut{0};
    std::vector<std::thread> drippers;
    for (int i = 0; i < kDrippers; ++i) {
        drippers.emplace_back([&] {
            const int fd = ConnectRaw(*port);
            if (fd < 0) return;
            ++connected;
            // The text is 109 bytes long and lacks the blank line that ends the headers. At most
            // 40 bytes are sent, so the server never has a complete request and can end it only by
            // its deadline.
            const std::string request =
                "GET /voltkin/a.zip HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(64, 'p');
            // One byte every 200 ms for up to 8 s; the server closing the connection ends it.
            for (size_t at = 0; at < 40; ++at) {
                // MSG_NOSIGNAL turns writing to a closed connection into an error return; the
                // default SIGPIPE would kill the whole test program.
                if (::send(fd, &request[at % request.size()], 1, MSG_NOSIGNAL) != 1) {
                    ++cut;
                    break;
                }
                pollfd p{fd, POLLIN, 0};
                char c = 0;
                // The poll is both the 200 ms pause and the watch for a close. A result of 0 is an
                // orderly close and a negative one a reset, and both count as cut; a byte of some
                // reply does not.
                if (::poll(&p, 1, 200) == 1 && ::recv(fd, &c, 1, 0) <= 0) {
                    ++cut;
                    break;
                }
            }
            ::close(fd);
        });
    }
    while (connected < kDrippers) std::this_thread::yield();

    httplib::Client client("127.0.0.1", *port);
    client.set_connection_timeout(4, 0);
    client.set_read_timeout(4, 0);
    const httplib::Result res = client.Get("/voltkin/a.zip");
    // Joined before Stop, so the cuts counted are the work of the deadline and not of the server
    // shutting down.
    for (std::thread& t : drippers) t.join();
    server.Stop();
    serving.join();
    // The assertions wait until the threads are joined, because a failing ASSERT returns at once
    // and would destroy threads still running.
    ASSERT_TRUE(res) << "no answer within 4 s behind " << kDrippers << " dripping clients and 4 workers";
    EXPECT_EQ(res->body, "content");
    EXPECT_EQ(cut, kDrippers) << "every dripping client was cut before its 8 s of dripping ended";
}

TEST(DevCdnServer, AnIdleConnectionIsClosedAfterTheIdleTimeOut) {
    const testsupport::TempDir root("voltkin-devcdn");
    tools::DevCdnServer::Settings settings{root.path, "", "", false};
    settings.idleTimeoutSeconds = 1;
    tools::DevCdnServer server(settings);
    const std::optional<int> port = server.Bind(0);
    ASSERT_TRUE(port);
    std::thread thread([&] { server.Run(); });
    const int fd = ConnectRaw(*port);
    ASSERT_GE(fd, 0);
    // Readable with nothing to read means the server closed it; 4 s is well past 1 s and short
    // of httplib's own 5 s default.
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 4000);
    char c = 0;
    // The socket is blocking, so recv runs only once poll has reported it ready. The -1 keeps a
    // time-out apart from the 0 that means closed.
    const ssize_t got = ready == 1 ? ::recv(fd, &c, 1, 0) : -1;
    ::close(fd);
    server.Stop();
    thread.join();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(got, 0);
}

// A root that is no folder would answer every request with 404 and hide why: one line, exit 1.
TEST(DevCdnProgram, ARootThatIsNoFolderIsOneLineAndExitCodeOne) {
    const testsupport::TempDir tmp("voltkin-devcdn");
    const fs::path file = tmp.write("plain", "x");
    // The three ways a root can fail: nothing there, a file in its place, and a path that goes
    // through a file.
    const struct {
        fs::path root;
        std::string why;
    } cases[] = {
        {tmp / "missing", "No such file or directory"},
        {file, "not a folder"},
        {file / "below", "Not a directory"},
    };
    for (const auto& c : cases) {
        const testsupport::ProgramRun run = testsupport::runProgram(
            {testsupport::builtProgram("tools/devcdn"), {"--root", c.root.string(), "--port", "0"}, {}, {}},
            tmp.path);
        EXPECT_EQ(run.exitCode, 1) << c.root;
        // Comparing the whole of the error output, and not a part of it, is what holds the program
        // to a single line.
        EXPECT_EQ(run.err, "devcdn: --root " + c.root.string() + ": " + c.why + "\n");
        EXPECT_EQ(run.out, "") << "nothing was served";
    }
}

TEST(SatisfiableRanges, OverlapsMergeAndPartsPastTheEndAreDropped) {
    using R = std::vector<std::pair<size_t, size_t>>;
    // The file is taken as 1000 bytes long and both ends of a part are inclusive, so the last
    // valid offset is 999. "-100" means the final hundred bytes, 900 to 999. An empty list is a
    // well-formed header that reaches no byte, as "1000-" or "-0"; that differs from nullopt.
    struct Case {
        const char* header;
        std::optional<R> parts;  // nullopt: malformed
    };
    const Case cases[] = {
        {"bytes=0-99", R{{0, 99}}},
        {"bytes=0-", R{{0, 999}}},
        {"bytes=-100", R{{900, 999}}},
        {"bytes=-5000", R{{0, 999}}},
        {"bytes=990-5000", R{{990, 999}}},
        {"bytes=0-9, 5-19,100-109", R{{0, 19}, {100, 109}}},
        {"bytes=100-109,0-9,10-19", R{{0, 19}, {100, 109}}},  // adjacent parts join
        {"bytes=0-,0-,0-,0-", R{{0, 999}}},
        {"bytes=1000-", R{}},
        {"bytes=-0", R{}},
        {"bytes=5-4", std::nullopt},
        {"bytes=abc", std::nullopt},
        {"bytes=", std::nullopt},
        {"bytes=-", std::nullopt},
        {"items=0-1", std::nullopt},
        {"bytes=0-1,,2-3", R{{0, 3}}},
        {"bytes=,", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = tools::SatisfiableRanges(c.header, 1000);
        // Must hold before the expected parts are dereferenced below.
        ASSERT_EQ(got.has_value(), c.parts.has_value()) << c.header;
        if (!got) continue;
        R parts;
        for (const tools::ByteRange& r : *got) parts.emplace_back(r.first, r.last);
        EXPECT_EQ(parts, *c.parts) << c.header;
    }
    // Offset 0 is already past the end of an empty file, so the header is valid but nothing is
    // left of it.
    const auto empty = tools::SatisfiableRanges("bytes=0-", 0);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty()) << "an empty file has no part to serve";
}

// A thousand ranges over a whole file answer the file once; disjoint parts come as parts.
TEST_F(DevCdn, RangeRequestsAnswerEachByteAtMostOnce) {
    std::string big(size_t{1} << 20, '\0');
    // Each byte follows from its offset: 0 to 3 are "abcd", and 26 starts the alphabet again, so
    // 26 to 27 are "ab".
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    std::ofstream(root_ / "voltkin" / "big.zip", std::ios::binary) << big;
    std::string everything = "bytes=";
    for (int i = 0; i < 1000; ++i) everything += i ? ",0-" : "0-";
    const httplib::Result whole = client_->Get("/voltkin/big.zip", {{"Range", everything}});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 206);
    EXPECT_EQ(whole->body.size(), big.size());
    EXPECT_EQ(whole->get_header_value("Content-Range"), "bytes 0-1048575/1048576");

    // 0-2 and 1-3 overlap and become 0-3, while 26-27 stays apart. Two parts remain, so the answer
    // is multipart; the thousand ranges above shrank to one and got a plain body.
    const httplib::Result two = client_->Get("/voltkin/big.zip", {{"Range", "bytes=0-2,1-3,26-27"}});
    ASSERT_TRUE(two);
    EXPECT_EQ(two->status, 206);
    const std::string type = two->get_header_value("Content-Type");
    ASSERT_EQ(type.rfind("multipart/byteranges; boundary=", 0), 0u) << type;
    const std::string boundary = type.substr(type.find('=') + 1);
    // The whole body is compared, so a stray line break or a part sent twice fails too. The
    // closing boundary carries two extra dashes.
    EXPECT_EQ(two->body,
              "--" + boundary +
                  "\r\nContent-Type: application/zip\r\nContent-Range: bytes 0-3/1048576\r\n\r\nabcd\r\n--" +
                  boundary +
                  "\r\nContent-Type: application/zip\r\nContent-Range: bytes 26-27/1048576\r\n\r\nab\r\n--" +
                  boundary + "--\r\n");

    const httplib::Result past = client_->Get("/voltkin/big.zip", {{"Range", "bytes=2000000-"}});
    ASSERT_TRUE(past);
    // No byte can be served, so the star stands in place of a range and the size tells the client
    // what it may ask for.
    EXPECT_EQ(past->status, 416);
    EXPECT_EQ(past->get_header_value("Content-Range"), "bytes */1048576");
}

TEST(OpenContentPath, OnlyPlainSegmentsInsideTheRoot) {
    const testsupport::TempDir tmp("voltkin-resolve");
    const fs::path& root = tmp.path;
    tmp.write("a/b.zip", "x");
    struct Case {
        const char* path;
        tools::PathCheck check;
    };
    // Here the path is taken as it stands: a percent sign is refused, not decoded. An empty
    // segment in the middle is refused, but a trailing slash after a file is NotFound. Spaces,
    // bytes outside ASCII and "~" are refused whether or not such a file exists.
    const Case cases[] = {
        {"/a/b.zip", tools::PathCheck::Ok},
        {"/a/c.zip", tools::PathCheck::NotFound},
        {"/a", tools::PathCheck::NotFound},
        {"a/b.zip", tools::PathCheck::Refused},
        {"", tools::PathCheck::Refused},
        {"/a/../a/b.zip", tools::PathCheck::Refused},
        {"/a/b.zip/", tools::PathCheck::NotFound},
        {"/a//b.zip", tools::PathCheck::Refused},
        {"/a/b zip", tools::PathCheck::Refused},
        {"/a/b%2ezip", tools::PathCheck::Refused},
        {"/a/\xC3\xA9.zip", tools::PathCheck::Refused},
        {"/~", tools::PathCheck::Refused},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::OpenContentPath(root, c.path).check, c.check) << c.path;
    // A root that does not exist counts as NotFound, since the path itself is well formed.
    EXPECT_EQ(tools::OpenContentPath(root / "missing", "/a/b.zip").check, tools::PathCheck::NotFound);
}

}  // namespace
