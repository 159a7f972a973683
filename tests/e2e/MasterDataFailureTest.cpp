// Downloads that fail, frame by frame: every kind of failure calls the failure action exactly
// once, on the frame its answer (or its time-out) arrives, and leaves what is stored, and the
// game master in memory, as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/data/api/MasterAPIClient.h"
#include "game/data/api/URL.h"
#include "game/data/model/DBModel.h"
#include "game/data/sql/QueryBuilder.h"
#include "game/deployment/DeploymentConfig.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "support/TempDir.h"
#include "tools/common/CodeUnitMask.h"
#include "tools/common/MasterPack.h"
#include "tools/common/ZipBytes.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::http::FakeReply;

const fs::path kSource = fs::path(VOLTKIN_SOURCE_DIR) / "assets";
// Ends in a slash because the published paths are appended to it directly.
const std::string kRoot = "https://cdn.test/";

using Dump = std::map<std::string, std::vector<std::vector<std::string>>>;

// Turns each table's cached rows into lists of text under the table's name, so whole models can be
// compared with ==. Several models may share one map as long as no two tables have the same name,
// since a later one would replace the earlier.
template <typename Model>
void DumpInto(Model& model, Dump& out) {
    model.ForEachTable([&](auto& dao) {
        using T = typename std::decay_t<decltype(dao.Cache)>::value_type;
        out[std::string(dao.TableName())] = QueryBuilder::CreateDataList(std::span<const T>(dao.Cache));
    });
}

// Everything the database holds, read by a model of its own.
Dump Stored() {
    // A new model starts with its own caches, so the result shows what was stored and not what the
    // model under test still holds in memory.
    DBModel fresh;
    Dump out;
    fresh.Player.ForEachTable([](auto& dao) { dao.Record2Cache(); });
    fresh.Version.ForEachTable([](auto& dao) { dao.Record2Cache(); });
    fresh.Game.CacheFromDB();
    DumpInto(fresh.Player, out);
    DumpInto(fresh.Version, out);
    DumpInto(fresh.Game, out);
    return out;
}

// Downloads the game master every run and records what it is told.
struct Versions : MasterVersionPolicy {
    // Not owned. The fixture points it at its own model before the policy is handed over.
    DBModel* db = nullptr;
    std::vector<int> recorded;
    // True on every run, since the failure cases need a load that asks for the game file even
    // though the first good load has already stored one.
    bool ShouldUpdateGameMaster() override { return true; }
    int GetGameMasterVersion() override { return 1; }
    void SetGameVersion(int v) override { recorded.push_back(v); }
    void RefreshAppVersion() override {}
    std::string ReleasedMasterAppVersion() override {
        // The last cached row counts as the released one, and an empty table gives an empty
        // string.
        const auto& rows = db->Version.ReleasedMaster.Cache;
        return rows.empty() ? std::string() : rows.back().AppVersion;
    }
};

class MasterDataFailure : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppConfig config;
        config.assetsDir = kSource;
        config.dataDir = dir_;
        app_.emplace(config);
        engine::log::setEnabled(false);
        KeyValueStoreUtility::SetPersistentDataPath(dir_.string());

        transport_ = std::make_shared<platform::http::FakeTransport>();
        platform::http::setTransport(transport_);
        URL::Configure(kRoot, kRoot);

        // The environment lookup finds nothing for any name, so a variable set in the shell can't
        // change the mask. The same mask packs the files and restores them in the fetcher.
        const auto mask =
            DeploymentConfig::Load(kSource / "config" / "deployment.json",
                                   [](const char*) -> std::optional<std::string> { return std::nullopt; })
                .MasterMask;
        ASSERT_TRUE(mask);
        mask_ = *mask;
        const tools::PackResult pack = tools::BuildPublishedFiles(kSource / "master", mask_, {"prd"});
        ASSERT_TRUE(pack.errors.empty());
        for (const tools::PublishedFile& f : pack.files)
            transport_->on(kRoot + f.path, FakeReply::ok(f.bytes));

        versions_->db = &db_;
        db_.SetMasterUrls({URL::VERSION_MASTER_URL(), URL::GAME_MASTER_URL(), URL::AB_TEST_URL()});
        db_.SetVersionPolicy(versions_);
        // Wraps the real fetcher to note the frame of each request. A later request for the same
        // URL overwrites the entry, so after a load it tells the frame of that load's request.
        db_.SetMasterFetcher([this, fetch = MasterAPIClient::Fetcher(mask_)](const std::string& url) {
            requestFrames_[url] = engine::Time::frame();
            return fetch(url);
        });
        ASSERT_EQ(db_.InitNow(), 0);
    }
    void TearDown() override {
        app_.reset();
        // The transport is shared by the whole process, so it is cleared for the tests that
        // follow.
        platform::http::setTransport(nullptr);
    }

    struct Run {
        // Stays empty if the load never ends, which differs from a load that ended with false.
        std::optional<bool> result;
        int failures = 0;
        int64_t failFrame = -1;
    };
    // One LoadMasterData, stepped frame by frame until it ends.
    Run Load() {
        // Cleared first so that a value of true afterwards can only come from this load.
        db_.IsCompleteLoadMasterData = false;
        // Shared by the coroutine and the failure action, so it stays valid even if the loop below
        // gives up before the task has ended.
        auto run = std::make_shared<Run>();
        // The lambda captures nothing and gets its data as parameters, because a coroutine keeps
        // its parameters in its own frame, while captures would go with the lambda object.
        auto body = [](DBModel& db, std::shared_ptr<Run> r) -> engine::Task<void> {
            std::function<void()> onFailed = [r] {
                ++r->failures;
                r->failFrame = engine::Time::frame();
            };
            engine::Task<bool> load = db.LoadMasterData("prd", std::move(onFailed));
            r->result = co_await load;
        };
        const engine::TaskHandle h = engine::task::start(body(db_, run));
        // The bound must exceed the longest case: a time-out takes 30 s, or 1800 frames at 60 a
        // second, and 2400 frames leave 600 to spare.
        for (int i = 0; i < 2400 && h.running(); ++i) app_->step();
        EXPECT_FALSE(h.running());
        return *run;
    }

    // The game master's published text with a change, scrambled and zipped as the packer does.
    std::string GameFileWith(const std::function<void(std::map<std::string, json>&)>& change) const {
        // Loads the tables anew on each call, so one case's change doesn't carry over to the next.
        // The mask goes on before zipping, in the order the fetcher has to undo. A failed step
        // throws through value() and fails the test.
        tools::MasterSet set = tools::LoadMasterSet(kSource / "master", "prd");
        change(set.tables);
        const std::string text = tools::MasterText(set.tables, tools::MasterKind::Game);
        return tools::MakeZip("game.json.encrypted", tools::ApplyCodeUnitMask(text, mask_).value()).value();
    }

    // Declared first so that it is destroyed last, after the model that keeps its data in this
    // folder. dir_ refers into it and must come after it.
    const testsupport::TempDir tmp_{"voltkin-e2e-fail"};
    const fs::path& dir_ = tmp_.path;
    // Optional because its configuration is only put together in SetUp, and so that TearDown can
    // end it before the transport is cleared.
    std::optional<engine::App> app_;
    std::shared_ptr<platform::http::FakeTransport> transport_;
    std::uint8_t mask_ = 0;
    DBModel db_;
    std::shared_ptr<Versions> versions_ = std::make_shared<Versions>();
    std::map<std::string, int64_t> requestFrames_;
};

}  // namespace

TEST_F(MasterDataFailure, EachFailureCallsOnFailOnceAndChangesNothingStored) {
    const Run good = Load();
    ASSERT_EQ(good.result, true);
    ASSERT_EQ(good.failures, 0);
    const std::string versionUrl = db_.GetMasterDownloadUrl("prd", MasterType::Version);
    const std::string gameUrl = db_.GetMasterDownloadUrl("prd", MasterType::Game);
    ASSERT_TRUE(URL::IsMasterFileUrl(gameUrl)) << gameUrl;
    // Answers come a fixed number of frames after their request: the transport answers in its
    // first poll after the request's frame, the HTTP layer delivers in a later frame. A
    // time-out is found in the poll 30 s after the request and delivered the same way.
    const int64_t latency = requestFrames_.at(gameUrl) - requestFrames_.at(versionUrl);
    // The game file is requested once the version file has been delivered, so the gap between the
    // two requests is the time one answer takes. With requests in frames 10 and 12 it is 2.
    ASSERT_GE(latency, 1);
    // An answer is found one frame after its request and delivered latency - 1 frames later. A
    // time-out is found after 30 * 60 = 1800 frames and then takes the same way, so a latency of 2
    // gives 1801.
    const int64_t timeOut = 30 * 60 + latency - 1;

    // Taken once, after the good load, and compared after every case, so damage done by any of
    // them shows.
    const Dump stored = Stored();
    Dump inMemory;
    DumpInto(db_.Game, inMemory);
    const std::vector<int> recorded = versions_->recorded;
    ASSERT_EQ(recorded, std::vector<int>{1});
    // Guards the comparisons below: two empty dumps would be equal and prove nothing.
    ASSERT_FALSE(stored.at("stage").front().empty());

    // The intact game file, found by its URL. As the body of the replies with a wrong status it
    // leaves the status as the only thing wrong with them. It stays empty if no published path
    // matches, which the next check catches.
    const std::string goodGame = [&] {
        std::string bytes;
        for (const auto& f : tools::BuildPublishedFiles(kSource / "master", mask_, {"prd"}).files) {
            if (kRoot + f.path == gameUrl) bytes = f.bytes;
        }
        return bytes;
    }();
    ASSERT_FALSE(goodGame.empty());

    const struct {
        const char* what;
        bool versionFile;  // the failure hits the version master, else the game master
        FakeReply reply;
        int64_t frames;  // from the failing request to onFail
    } cases[] = {
        {"status 204", false, FakeReply::withStatus(204, goodGame), latency},
        {"status 304", false, FakeReply::withStatus(304, goodGame), latency},
        {"status 404", false, FakeReply::withStatus(404, goodGame), latency},
        {"status 500", false, FakeReply::withStatus(500, goodGame), latency},
        {"empty body", false, FakeReply::ok(""), latency},
        {"time-out", false, FakeReply::silent(), timeOut},
        {"connection refused", false, FakeReply::refusedConnection(), latency},
        {"body no zip", false, FakeReply::ok("this is not a zip archive"), latency},
        {"text no JSON", false,
         FakeReply::ok(tools::MakeZip("game.json.encrypted",
                                      tools::ApplyCodeUnitMask("{\"gameMaster\": [", mask_).value())
                           .value()),
         latency},
        {"missing table", false, FakeReply::ok(GameFileWith([](auto& t) { t.erase("skin"); })), latency},
        {"short row", false,
         FakeReply::ok(GameFileWith([](auto& t) { t.at("stage")[2].erase(t.at("stage")[2].size() - 1); })),
         latency},
        {"version master 404", true, FakeReply::withStatus(404), latency},
        {"version master time-out", true, FakeReply::silent(), timeOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& url = c.versionFile ? versionUrl : gameUrl;
        // Replaces the answer for one request only. The good one registered in SetUp serves the
        // URL again afterwards.
        transport_->once(url, c.reply);
        const size_t requestsBefore = transport_->requests().size();
        const Run r = Load();
        EXPECT_EQ(r.failures, 1);
        EXPECT_EQ(r.result, false);
        EXPECT_FALSE(db_.IsCompleteLoadMasterData);
        // Both frames belong to this load, because the fetcher has just overwritten the entry for
        // the URL.
        EXPECT_EQ(r.failFrame - requestFrames_.at(url), c.frames);
        // A failed version file ends the load before the game file is asked for, so one request is
        // made instead of two. A retry would show here as well.
        EXPECT_EQ(transport_->requests().size() - requestsBefore, c.versionFile ? 1u : 2u);
        EXPECT_EQ(Stored(), stored);
        Dump now;
        DumpInto(db_.Game, now);
        EXPECT_EQ(now, inMemory);
        // No further entry means that a failed load never reports a new game version.
        EXPECT_EQ(versions_->recorded, recorded);
    }

    // And afterwards a good download goes through again.
    const Run again = Load();
    // Shows that no earlier failure sticks to the model: the same object loads again without being
    // set up anew.
    EXPECT_EQ(again.result, true);
    EXPECT_EQ(again.failures, 0);
    EXPECT_EQ(Stored(), stored);
}
