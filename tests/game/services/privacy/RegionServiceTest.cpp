// The geo look-up over an in-memory HTTP transport (every way it can end), and region-group
// matching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/task/CancelSource.h"
#include "game/services/AdServicesFixture.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/privacy/RegionService.h"

namespace {

using namespace ads_services_test;
namespace http = platform::http;

class RegionServiceTest : public AdServicesTest {
protected:
    RegionService& Region() { return Singleton<RegionService>::I(); }

    // Runs Init to its end; gives the frames it took (-1: it did not end).
    int RunInit(engine::CancelToken token = {}, int maxFrames = 60 * 12) {
        // The default limit of 720 frames lies above the 600 that a look-up without an answer
        // takes, so the look-up's own time-out ends the run and not this helper.
        bool done = false;
        auto run = [](RegionService* r, engine::CancelToken t, bool* done) -> engine::Task<void> {
            co_await r->Init(t);
            *done = true;
        };
        engine::task::start(run(&Region(), token, &done), token);
        // Read after the task has started. Work done before the first suspension costs no frames,
        // so an Init that never waits gives 0.
        const int64_t start = engine::Time::frame();
        if (!app_->runUntil([&] { return done; }, maxFrames)) return -1;
        return static_cast<int>(engine::Time::frame() - start);
    }
};

TEST_F(RegionServiceTest, EveryWayTheLookUpEndsGivesCodesOrEmptyOnes) {
    struct Case {
        const char* name;
        http::FakeReply reply;
        const char* country;
        const char* region;
        int frames;  // until the codes are stored
    };
    // Three seconds of latency make 180 frames, at 60 frames a second. This is still inside the
    // time-out, so the late answer counts.
    http::FakeReply slow = http::FakeReply::ok(R"({"c":"FR","r":"IDF"})");
    slow.latencySeconds = 3;
    // A body is used only with a successful status: the 500 reply carries valid codes and still
    // gives empty ones. The two codes are read separately, so a null country leaves "CA" in place,
    // and a code that is not a string becomes empty. The deeply nested reply must be turned down
    // without exhausting the stack. A silent server ends after 600 frames, which is ten seconds.
    const Case cases[] = {
        {"answer", http::FakeReply::ok(R"({"c":"DE","r":"BY"})"), "DE", "BY", 1},
        {"slow answer", slow, "FR", "IDF", 180},
        {"refused", http::FakeReply::refusedConnection(), "", "", 1},
        {"server error", http::FakeReply::withStatus(500, R"({"c":"DE","r":"BY"})"), "", "", 1},
        {"not found", http::FakeReply::withStatus(404), "", "", 1},
        {"not JSON", http::FakeReply::ok("<html>"), "", "", 1},
        {"JSON array", http::FakeReply::ok(R"(["DE","BY"])"), "", "", 1},
        {"no region key", http::FakeReply::ok(R"({"c":"US"})"), "US", "", 1},
        {"null country", http::FakeReply::ok(R"({"c":null,"r":"CA"})"), "", "CA", 1},
        {"number codes", http::FakeReply::ok(R"({"c":1,"r":2})"), "", "", 1},
        {"nested 100,000 deep",
         http::FakeReply::ok(R"({"c":"DE","r":)" + std::string(100000, '[') + std::string(100000, ']') + "}"),
         "", "", 1},
        {"never answers", http::FakeReply::silent(), "", "", 600},
    };
    for (const Case& c : cases) {
        // Leftover values from an earlier look-up. Without them an empty result could not be told
        // from codes that were never written.
        Region().CountryCode = "stale";
        Region().RegionCode = "stale";
        fake_->on(kGeoUrl, c.reply);
        const size_t requests = fake_->requests().size();
        EXPECT_NEAR(RunInit(), c.frames, 1) << c.name;
        EXPECT_EQ(Region().CountryCode, c.country) << c.name;
        EXPECT_EQ(Region().RegionCode, c.region) << c.name;
        // Exactly one more request than before: a failed look-up is not tried again.
        ASSERT_EQ(fake_->requests().size(), requests + 1) << c.name;
        EXPECT_EQ(fake_->requests().back(), kGeoUrl);
    }
}

TEST_F(RegionServiceTest, CancellingStopsTheRequestAndKeepsTheCodes) {
    // The server stays silent, so the request is still open when the cancellation comes.
    fake_->on(kGeoUrl, http::FakeReply::silent());
    Region().CountryCode = "JP";
    Region().RegionCode = "13";
    engine::CancelSource cancel;
    bool done = false;
    auto run = [](RegionService* r, engine::CancelToken t, bool* done) -> engine::Task<void> {
        co_await r->Init(t);
        *done = true;
    };
    auto handle = engine::task::start(run(&Region(), cancel.token(), &done), cancel.token());
    app_->runFrames(10);
    EXPECT_EQ(http::pendingRequests(), 1u);
    cancel.cancel();
    // Runs past the 600 frames of the time-out. A time-out that was still alive after the
    // cancellation would empty the codes in this span.
    app_->runFrames(700);
    EXPECT_FALSE(done);
    EXPECT_TRUE(handle.cancelled());
    EXPECT_EQ(http::pendingRequests(), 0u);
    EXPECT_EQ(Region().CountryCode, "JP");
    EXPECT_EQ(Region().RegionCode, "13");
}

TEST_F(RegionServiceTest, WithoutAGeoAddressNoRequestIsMade) {
    SdkConfig::Values values = SdkConfig::Get();
    // Nothing set, a scheme other than HTTP, and no scheme at all. Each makes Init end without
    // waiting a single frame, and the old code is still cleared.
    for (const char* root : {"", "ftp://geo.test/", "geo.test"}) {
        values.GeoRoot = root;
        SdkConfig::Set(values);
        Region().CountryCode = "x";
        EXPECT_EQ(RunInit(), 0) << root;
        EXPECT_EQ(Region().CountryCode, "") << root;
    }
    EXPECT_TRUE(fake_->requests().empty());
}

TEST_F(RegionServiceTest, StartUpGoesOnWhenTheGeoServiceNeverAnswers) {
    fake_->on(kGeoUrl, http::FakeReply::silent());
    // The force flag shows the popup whatever the region is, so it can prove that the privacy
    // service was initialised even though the look-up gave no codes.
    SetPrivacyParamIn(remoteGame_, "do_not_sell_popup_is_show_force", "1");
    Singleton<RegionService>::I().CountryCode = "stale";
    // The limit of 720 frames leaves room for the 600 the look-up waits before it gives up.
    ASSERT_TRUE(StartServices(60 * 12));
    EXPECT_EQ(Region().CountryCode, "");
    EXPECT_EQ(Region().RegionCode, "");
    EXPECT_TRUE(Singleton<PrivacySettingService>::I().IsShowDoNotSell())
        << "privacy initialised after the time-out";
}

TEST_F(RegionServiceTest, RegionGroupsMatchByCountryAndRegion) {
    AddRegionIn(Db().Game, "gdpr", "DE_*,FR_*");
    AddRegionIn(Db().Game, "ccpa", "US_CA");
    AddRegionIn(Db().Game, "any", "*_*");
    // Entries without an underscore yield no pair and are passed over. "JP_13_extra" counts as JP
    // and 13, so one bad entry does not spoil the rest of the list.
    AddRegionIn(Db().Game, "broken", "US,,JP_13_extra,");
    AddRegionIn(Db().Game, "gdpr", "JP_*");  // only the first row of a keyword counts
    struct Case {
        const char* group;
        const char* country;
        const char* region;
        bool match;
    };
    // A star accepts any code, even an empty one: "DE_*,FR_*" matches FR without a region, and
    // "*_*" matches two empty codes. An unknown group matches nothing, and so do the empty entries
    // of the broken group when both codes are empty.
    const Case cases[] = {
        {"gdpr", "DE", "BY", true},  {"gdpr", "de", "BY", false},  {"gdpr", "FR", "", true},
        {"gdpr", "JP", "13", false}, {"ccpa", "US", "CA", true},   {"ccpa", "US", "NY", false},
        {"any", "", "", true},       {"any", "ZZ", "99", true},    {"missing", "DE", "BY", false},
        {"broken", "US", "", false}, {"broken", "JP", "13", true}, {"broken", "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Region().IsMatchRegion(c.group, c.country, c.region), c.match)
            << c.group << " " << c.country << "_" << c.region;
    // The star is kept as it stands in the pair and gets its meaning only in the matching.
    EXPECT_EQ(Region().GetRegionPairs("gdpr"),
              (std::vector<RegionService::RegionPair>{{"DE", "*"}, {"FR", "*"}}));
    EXPECT_TRUE(Region().GetRegionPairs("missing").empty());
}

TEST(RegionStrings, SplittingKeepsEmptyEntriesAndDropsExtraParts) {
    // Two commas in a row and a trailing comma each leave an empty entry, so this text gives four.
    // An empty text gives one empty entry, not an empty list.
    EXPECT_EQ(RegionService::GetRegionStrings("A_1,,B_2,"), (std::vector<std::string>{"A_1", "", "B_2", ""}));
    EXPECT_EQ(RegionService::GetRegionStrings(""), (std::vector<std::string>{""}));
    EXPECT_EQ(RegionService::GetRegionPair("JP_13_x"), (RegionService::RegionPair{"JP", "13"}));
    // A lone underscore still separates two parts, both of them empty. Without an underscore there
    // is no pair at all, as the next line shows.
    EXPECT_EQ(RegionService::GetRegionPair("_"), (RegionService::RegionPair{"", ""}));
    EXPECT_FALSE(RegionService::GetRegionPair("JP").has_value());
}

}  // namespace
