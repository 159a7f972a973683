#pragma once
// The common ground of the services' headless runs: a fresh temporary folder with the assets and
// data folders, an App over them, the simulated SDKs with their event log in the data folder, a
// real database whose master files come from two in-memory models, and a game manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/task/Task.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/data/model/DBModel.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/services/manager/QFGameManager.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
#include "support/DatabaseModel.h"
#include "support/MasterRows.h"
#include "support/TempDir.h"

namespace services_test {

namespace fs = std::filesystem;

// One table array of a master file: header, a type row (never read), then the records.
template <typename T>
nlohmann::json TableOf(const std::vector<T>& rows) {
    nlohmann::json header = nlohmann::json::array();
    nlohmann::json types = nlohmann::json::array();
    for (const auto& col : T::Columns) {
        header.push_back(std::string(col.Name));
        types.push_back(std::string(col.Attr));
    }
    nlohmann::json table = nlohmann::json::array({header, types});
    for (const T& row : rows) {
        nlohmann::json values = nlohmann::json::array();
        for (const auto& col : T::Columns)
            std::visit([&](auto member) { values.push_back(row.*member); }, col.Field);
        table.push_back(values);
    }
    return table;
}

// A master file node holding every table of the model with its cached rows.
template <typename Model>
nlohmann::json NodeOf(Model& model) {
    nlohmann::json node = nlohmann::json::object();
    model.ForEachTable([&](auto& dao) { node[std::string(dao.TableName())] = TableOf(dao.Cache); });
    return node;
}

class ServicesTestBase : public ::testing::Test {
protected:
    // tempName: the start of the temporary folder's name.
    explicit ServicesTestBase(std::string tempName) : tempName_(std::move(tempName)) {}

    void SetUp() override {
        tmp_.emplace(tempName_);
        root_ = tmp_->path;
        fs::create_directories(root_ / "assets" / "Data");
        fs::create_directories(root_ / "data");
        std::ofstream(root_ / "assets" / "Data" / "Data.bytes") << "{}";

        engine::AppConfig config;
        config.assetsDir = root_ / "assets";
        config.dataDir = root_ / "data";
        config.timeZone = "UTC";
        ConfigureApp(config);
        app_.emplace(config);
        KeyValueStoreUtility::SetPersistentDataPath((root_ / "data").string());
        platform::sdk::resetAll();
        platform::sdk::configure(root_ / "data");
        SetUpPlatform();

        ResetDatabaseModel();
        auto& db = Db();
        db.SetMasterUrls({"mem://version/{0}/{1}", "mem://game/{0}/{1}/{2}", "mem://ab/{0}/{1}"});
        db.SetMasterFetcher([this](const std::string& url) {
            fetched_.push_back(url);
            engine::Promise<MasterFetch> p;
            if (url.rfind("mem://version", 0) == 0)
                p.resolve(MasterFetch(NodeOf(remoteVersion_)));
            else
                p.resolve(MasterFetch(NodeOf(remoteGame_)));
            return p.future();
        });
        ASSERT_EQ(db.InitNow(), SQLiteHelper::kOk);

        gm_ = engine::GameObject::create("GameManager")->addComponent<QFGameManager>();
    }

    void TearDown() override {
        SQLiteHelper::I().SetTraceHook({});
        app_.reset();
        TearDownPlatform();
        DeploymentConfig::ResetCurrent();
        ResetDatabaseModel();
        engine::log::setEnabled(false);
        tmp_.reset();
    }

    virtual void ConfigureApp(engine::AppConfig&) {}
    // What a fixture sets up after the SDKs and before the database; and takes down after the App.
    virtual void SetUpPlatform() {}
    virtual void TearDownPlatform() {}

    static void ResetDatabaseModel() { testsupport::resetDatabaseModel(); }

    static DBModel& Db() { return Singleton<DBModel>::I(); }
    static PlayerInfoDTO& Info() { return *Db().Player.PlayerInfo.Value(); }

    // Replaces (or adds) a parameter row of the model.
    static void SetParamIn(GameMasterModel& model, std::string_view key, float value) {
        testsupport::setParameterIn(model, key, value);
    }

    std::string ReadEventLog() const {
        std::ifstream in(root_ / "data" / "sdk_events.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string tempName_;
    std::optional<testsupport::TempDir> tmp_;
    fs::path root_;
    std::optional<engine::App> app_;
    engine::Ref<QFGameManager> gm_;
    // What the content network serves.
    VersionMasterModel remoteVersion_;
    GameMasterModel remoteGame_;
    std::vector<std::string> fetched_;
    int failures_ = 0;
};

}  // namespace services_test
