#pragma once
// The shipped master data ("prd") published as the content network lays it out, into `root`/cdn,
// and served by devcdn on 127.0.0.1 from a thread of its own; its geo look-up answers Japan
// (Tokyo), so a start-up against it asks only the privacy policy. For test programs that link
// game_deployment, game_services and tools_common. It stops when it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "game/deployment/DeploymentConfig.h"
#include "game/services/config/SdkConfig.h"
#include "tools/common/DevCdnServer.h"
#include "tools/common/MasterPack.h"

namespace testsupport {

class LoopbackCdn {
public:
    LoopbackCdn() = default;
    ~LoopbackCdn() { stop(); }
    LoopbackCdn(const LoopbackCdn&) = delete;
    LoopbackCdn& operator=(const LoopbackCdn&) = delete;

    static std::filesystem::path assets() { return std::filesystem::path(VOLTKIN_SOURCE_DIR) / "assets"; }
    static std::filesystem::path deployment() { return assets() / "config" / "deployment.json"; }

    ::testing::AssertionResult start(const std::filesystem::path& root) {
        const auto mask = DeploymentConfig::Load(deployment(), [](const char*) {
                              return std::optional<std::string>();
                          }).MasterMask;
        if (!mask) return ::testing::AssertionFailure() << "no master mask in " << deployment();
        const tools::PackResult pack = tools::BuildPublishedFiles(assets() / "master", *mask, {"prd"});
        if (!pack.errors.empty())
            return ::testing::AssertionFailure() << ::testing::PrintToString(pack.errors);
        if (const auto errors = tools::WritePublishedFiles(root / "cdn", pack.files); !errors.empty())
            return ::testing::AssertionFailure() << ::testing::PrintToString(errors);
        server_ =
            std::make_unique<tools::DevCdnServer>(tools::DevCdnServer::Settings{root / "cdn", "JP", "13"});
        const std::optional<int> port = server_->Bind(0);
        if (!port) return ::testing::AssertionFailure() << "devcdn found no loopback port";
        address_ = "http://127.0.0.1:" + std::to_string(*port) + "/";
        thread_ = std::thread([server = server_.get()] { server->Run(); });
        return ::testing::AssertionSuccess();
    }
    void stop() {
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
    }

    // The content and geo address alike, "http://127.0.0.1:<port>/".
    const std::string& address() const { return address_; }
    // The run's deployment and SDK settings from the shipped file, both addresses pointing here.
    void configureRun() const {
        const DeploymentConfig::EnvLookup env = [address = address_](const char* name) {
            const std::string n = name;
            return n == "VOLTKIN_CONTENT_ROOT" || n == "VOLTKIN_GEO_ROOT"
                       ? std::optional<std::string>(address)
                       : std::nullopt;
        };
        DeploymentConfig::SetCurrent(DeploymentConfig::Load(deployment(), env));
        SdkConfig::Load(deployment(), env);
    }

private:
    std::unique_ptr<tools::DevCdnServer> server_;
    std::thread thread_;
    std::string address_;
};

}  // namespace testsupport
