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
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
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
        root_ = base_ / "cdn";
        fs::create_directories(root_ / "voltkin" / "master" / "prd");
        std::ofstream(root_ / "voltkin" / "master" / "prd" / "version.json.encrypted.zip", std::ios::binary)
            << kBody;
        std::ofstream(base_ / "secret.txt") << "secret";
        fs::create_directory_symlink(base_, root_ / "voltkin" / "up");
        fs::create_symlink(base_ / "secret.txt", root_ / "voltkin" / "secret.zip");

        server_ =
            std::make_unique<tools::DevCdnServer>(tools::DevCdnServer::Settings{root_, "DE", "BY", false});
        const std::optional<int> port = server_->Bind(0);
        ASSERT_TRUE(port);
        port_ = *port;
        thread_ = std::thread([this] { server_->Run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    }
    void TearDown() override {
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
    }
    httplib::Result Get(const std::string& path) { return client_->Get(path.c_str()); }

    static constexpr const char* kBody = "PK\x03\x04 a zip";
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
    for (const char* path :
         {"/voltkin/master/prd/game.json.encrypted.zip", "/", "/voltkin/master", "/voltkin/master/"}) {
        const httplib::Result res = Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST_F(DevCdn, PathsLeavingTheRootAreRefused) {
    for (const char* path :
         {"/voltkin/../../etc/passwd", "/voltkin/%2e%2e/%2e%2e/secret.txt", "/../secret.txt",
          "/voltkin/up/secret.txt", "/voltkin/secret.zip", "/voltkin//master/prd/version.json.encrypted.zip",
          "/voltkin/master/prd/./version.json.encrypted.zip", "/voltkin\\..\\secret.txt"}) {
        const httplib::Result res = Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 403) << path;
        EXPECT_EQ(res->body.find("secret"), std::string::npos) << path;
    }
}

TEST_F(DevCdn, GeoLookUpAnswersTheConfiguredCodes) {
    for (const char* path : {"/api/gkeae", "/api/gkeae?t=3", "//api/gkeae"}) {
        const httplib::Result res = Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        const nlohmann::json j = nlohmann::json::parse(res->body, nullptr, false);
        ASSERT_TRUE(j.is_object()) << res->body;
        EXPECT_EQ(j, (nlohmann::json{{"c", "DE"}, {"r", "BY"}}));
    }
}

TEST(DevCdnServer, StopBeforeRunDoesNotHang) {
    const testsupport::TempDir root("voltkin-devcdn");
    tools::DevCdnServer server({root.path, "JP", "13", false});
    ASSERT_TRUE(server.Bind(0));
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
            const fs::path next = dir / ("next" + std::to_string(i % 2));
            fs::remove(next, ec);
            if (i % 2 == 0) {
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
        const tools::ContentFile c = tools::OpenContentPath(root_, "/voltkin/flip.zip");
        ASSERT_EQ(c.body.find("secret"), std::string::npos) << "attempt " << i;
        if (c.check == tools::PathCheck::Ok) {
            EXPECT_EQ(c.body, "inside");
            ++served;
        } else if (c.check == tools::PathCheck::Refused) {
            ++refused;
        }
    }
    stop = true;
    swapper.join();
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
    for (const int fd : idle) ::close(fd);
    ASSERT_TRUE(res) << "no answer within 3 s beside 64 idle connections";
    EXPECT_EQ(res->status, 200);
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
        EXPECT_EQ(run.err, "devcdn: --root " + c.root.string() + ": " + c.why + "\n");
        EXPECT_EQ(run.out, "") << "nothing was served";
    }
}

TEST(OpenContentPath, OnlyPlainSegmentsInsideTheRoot) {
    const testsupport::TempDir tmp("voltkin-resolve");
    const fs::path& root = tmp.path;
    tmp.write("a/b.zip", "x");
    struct Case {
        const char* path;
        tools::PathCheck check;
    };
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
    EXPECT_EQ(tools::OpenContentPath(root / "missing", "/a/b.zip").check, tools::PathCheck::NotFound);
}

}  // namespace
