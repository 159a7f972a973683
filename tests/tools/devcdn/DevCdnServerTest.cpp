#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"
#include "tools/common/DevCdnServer.h"

namespace fs = std::filesystem;

namespace {

// A served tree with one master file, and a secret file next to it, outside the root.
class DevCdn : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = base_ / "cdn";
        fs::create_directories(root_ / "voltkin" / "master" / "prd");
        std::ofstream(root_ / "voltkin" / "master" / "prd" / "version.json.encrypted.zip", std::ios::binary) << kBody;
        std::ofstream(base_ / "secret.txt") << "secret";
        fs::create_directory_symlink(base_, root_ / "voltkin" / "up");
        fs::create_symlink(base_ / "secret.txt", root_ / "voltkin" / "secret.zip");

        server_ = std::make_unique<tools::DevCdnServer>(tools::DevCdnServer::Settings{root_, "DE", "BY", false});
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
    for (const char* path : {"/voltkin/master/prd/game.json.encrypted.zip", "/", "/voltkin/master", "/voltkin/master/"}) {
        const httplib::Result res = Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST_F(DevCdn, PathsLeavingTheRootAreRefused) {
    for (const char* path : {"/voltkin/../../etc/passwd", "/voltkin/%2e%2e/%2e%2e/secret.txt", "/../secret.txt",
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

TEST(ResolveContentPath, OnlyPlainSegmentsInsideTheRoot) {
    const testsupport::TempDir tmp("voltkin-resolve");
    const fs::path& root = tmp.path;
    tmp.write("a/b.zip", "x");
    struct Case {
        const char* path;
        tools::PathCheck check;
    };
    const Case cases[] = {
        {"/a/b.zip", tools::PathCheck::Ok},    {"/a/c.zip", tools::PathCheck::NotFound},
        {"/a", tools::PathCheck::NotFound},    {"a/b.zip", tools::PathCheck::Refused},
        {"", tools::PathCheck::Refused},       {"/a/../a/b.zip", tools::PathCheck::Refused},
        {"/a/b.zip/", tools::PathCheck::NotFound}, {"/a//b.zip", tools::PathCheck::Refused}, {"/a/b zip", tools::PathCheck::Refused},
        {"/a/b%2ezip", tools::PathCheck::Refused}, {"/a/\xC3\xA9.zip", tools::PathCheck::Refused},
        {"/~", tools::PathCheck::Refused},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::ResolveContentPath(root, c.path).check, c.check) << c.path;
    EXPECT_EQ(tools::ResolveContentPath(root / "missing", "/a/b.zip").check, tools::PathCheck::NotFound);
}

}  // namespace
