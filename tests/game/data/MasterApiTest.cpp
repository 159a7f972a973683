// The master-file client: addresses, the request and its success test, unpacking and restoring
// a master file, and what a bad file or address leads to.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/data/api/BaseAPIClient.h"
#include "game/data/api/MasterAPIClient.h"
#include "game/data/api/MasterDataMockClient.h"
#include "game/data/api/URL.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/zip/Writer.h"
#include "support/TestApp.h"

namespace {

using nlohmann::json;
using platform::http::FakeReply;
using platform::http::FakeTransport;

// The same mask is the default on both sides of a test: MasterZip scrambles with it and
// GetMaster's client restores with it. The mask is its own inverse, so one function serves both
// ways.
constexpr std::uint8_t kMask = 0x17;
const std::string kRoot = "https://cdn.test/";
// Must begin with kRoot, since the client refuses an address outside the configured root before it
// sends anything.
const std::string kVersionUrl = "https://cdn.test/voltkin/master/prd/version.json.encrypted.zip";

// Entries keep the order given, which matters because the client reads just the first one. If the
// archive cannot be finished, the result is an empty string.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
    platform::zip::Writer w;
    for (const auto& [name, bytes] : entries) w.add(name, bytes);
    return w.finish().value_or("");
}

// Takes the plain text and scrambles it before packing, so callers write readable JSON. Passing
// another mask or entry name builds an archive the client has to refuse.
std::string MasterZip(const std::string& text, std::uint8_t mask = kMask,
                      std::string entry = "version.json.encrypted") {
    return Zip({{std::move(entry), MasterAPIClient::ApplyMask(text, mask)}});
}

// Shows the table layout the client expects: the first row names the columns, the second gives
// their types, and the data rows follow. Each data row needs as many cells as the header has
// columns.
json SmallMaster() {
    return json::parse(R"({"gameMaster": {
        "version_info": [["id", "version"], ["int", "int"], [1, 7]],
        "released_master": [["id", "app_version", "game_master_version"], ["int", "string", "int"], [1, "1.0.0", 3]]}})");
}

// Counts what the hooks and callbacks of a plain client see, in order.
struct RecordingClient : BaseAPIClient {
    // Tests push from their own callbacks into this same list, so one comparison checks both what
    // was called and that the hook ran before the callback.
    std::vector<std::string> events;
    void OnSuccess(const DownloadHandler& h) override { events.push_back("hook:ok:" + h.text()); }
    void OnError(std::string_view msg) override { events.push_back("hook:error:" + std::string(msg)); }
};

// Fixture for the client tests: requests go to a scripted transport, and nothing completes until a
// test steps the app's frames. The counters and the node are not reset between downloads, so a
// test that runs several must clear them itself.
class MasterApi : public TestApp {
protected:
    void SetUp() override {
        TestApp::SetUp();
        transport = std::make_shared<FakeTransport>();
        platform::http::setTransport(transport);
        // Set again for each test because the configuration is global and one test leaves both
        // roots empty.
        URL::Configure(kRoot, "https://api.test/");
    }
    void TearDown() override {
        // The transport is global too. It is taken out before the base fixture shuts down, so that
        // no later test is answered by this one's script.
        platform::http::setTransport(nullptr);
        TestApp::TearDown();
    }

    // Runs one master-file Get; the outcome lands in successes / failures / node.
    engine::TaskHandle GetMaster(std::string url, std::optional<std::uint8_t> mask = kMask) {
        // Held in the member so that a test can still read Problem() after the download has ended.
        // Another call replaces it, so the problem read is that of the latest download.
        client = std::make_shared<MasterAPIClient>(mask);
        // The callbacks write to this fixture through `this`. A failure leaves `node` as it was,
        // so its value means something only after successes has gone up.
        return engine::task::start(client->Get(
            std::move(url), [this](const json& n) { ++successes, node = n; }, [this] { ++failures; }));
    }
    // Steps frames until the task ends (at most `limit`); the number of frames stepped.
    int RunUntilDone(const engine::TaskHandle& h, int limit = 5) {
        // A task that has already ended gives 0 and steps no frame. Reaching the limit looks the
        // same as ending on the last frame, so callers check h.done() as well.
        int n = 0;
        while (h.running() && n < limit) {
            app().step();
            ++n;
        }
        return n;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<MasterAPIClient> client;
    int successes = 0;
    int failures = 0;
    json node;
};

}  // namespace

TEST_F(MasterApi, AddressesFollowTheConfiguredRoot) {
    // The first root lacks its final slash on purpose: Configure has to add it, or the paths would
    // run into the host name.
    URL::Configure("https://cdn.example.com", "https://api.example.com/");
    EXPECT_EQ(URL::CLOUD_FRONT_URL(), "https://cdn.example.com/");
    EXPECT_EQ(URL::CLOUD_FRONT_ROOT(), "https://cdn.example.com/voltkin/");
    // The placeholders stay in the text here and are filled in later: {0} is the environment, such
    // as prd, and {1} the file, such as version. The game address puts the app version in {1} and
    // the file in {2}, as in 1.0.0_and_game.
    EXPECT_EQ(URL::VERSION_MASTER_URL(), "https://cdn.example.com/voltkin/master/{0}/{1}.json.encrypted.zip");
    EXPECT_EQ(URL::GAME_MASTER_URL(),
              "https://cdn.example.com/voltkin/master/{0}/{1}_and_{2}.json.encrypted.zip");
    EXPECT_EQ(URL::AB_TEST_URL(), URL::VERSION_MASTER_URL());
    EXPECT_EQ(URL::SERVER_TIME_URL(), "https://api.example.com/api/fst");

    URL::Configure("", "");
    EXPECT_EQ(URL::VERSION_MASTER_URL(), "");
    // With an empty root, a plain prefix comparison would match any text. An unconfigured root
    // must therefore refuse even a path that is otherwise well formed.
    EXPECT_FALSE(URL::IsMasterFileUrl("voltkin/master/prd/version.json.encrypted.zip"));
}

// The accepted rows fix the two file forms, a bare name or a version joined to game by "_and_".
// The refused rows each break one part: the environment, the version, the file name, the tail or
// the host.
TEST_F(MasterApi, OnlyMasterFileAddressesOfTheExpectedFormsAreAccepted) {
    const std::string m = kRoot + "voltkin/master/";
    const struct {
        std::string url;
        bool ok;
    } cases[] = {
        {m + "prd/version.json.encrypted.zip", true},
        {m + "testO/game.json.encrypted.zip", true},
        {m + "prd/1.0.0_and_game.json.encrypted.zip", true},
        {m + "myEnv2/version.json.encrypted.zip", true},  // an unlisted plain name
        {m + "stg/12.3_and_game.json.encrypted.zip", true},
        {m + "../version.json.encrypted.zip", false},
        {m + "p/../prd/version.json.encrypted.zip", false},
        {m + "pr%2Fd/version.json.encrypted.zip", false},
        {m + "prd?x=1/version.json.encrypted.zip", false},
        {m + "/version.json.encrypted.zip", false},
        {m + "te st/version.json.encrypted.zip", false},
        {m + "prd/_and_game.json.encrypted.zip", false},  // no released version
        {m + "prd/1..0_and_game.json.encrypted.zip", false},
        {m + "prd/1.0.0./../_and_game.json.encrypted.zip", false},
        {m + "prd/v1_and_game.json.encrypted.zip", false},
        {m + "prd/1.0.0_and_game.json.encrypted.zip?x", false},
        {m + "prd/other.json.encrypted.zip", false},
        {"https://elsewhere.test/voltkin/master/prd/version.json.encrypted.zip", false},
    };
    for (const auto& c : cases) EXPECT_EQ(URL::IsMasterFileUrl(c.url), c.ok) << c.url;
    EXPECT_TRUE(URL::IsEnvironmentName("testA"));
    EXPECT_FALSE(URL::IsEnvironmentName(""));
    EXPECT_TRUE(URL::IsAppVersion("1.0.0"));
    // A version is groups of digits parted by single dots. 12.3 passes with two groups, while a
    // suffix, a leading dot or an empty group as in 1..0 does not.
    EXPECT_FALSE(URL::IsAppVersion("1.0.0-beta"));
    EXPECT_FALSE(URL::IsAppVersion(".1"));
}

TEST_F(MasterApi, RequestCarriesTheTimeStamp) {
    RecordingClient c;
    // Read before the requests are made, so the test counts on the clock giving the same value for
    // both of them.
    const std::string now = std::to_string(QFTimeUtil::GetNow());
    // Empty callbacks are allowed. No frame is stepped here: the transport has recorded the
    // address by the time start returns.
    engine::task::start(c.Get("https://x.test/a", {}, {}));
    engine::task::start(c.Get("https://x.test/b?k=v", {}, {}));
    ASSERT_EQ(transport->requests().size(), 2u);
    EXPECT_EQ(transport->requests()[0], "https://x.test/a?t=" + now);
    // An address that already has a query gets its stamp after "&" instead of a second "?".
    EXPECT_EQ(transport->requests()[1], "https://x.test/b?k=v&t=" + now);
}

TEST_F(MasterApi, OnlyStatus200WithABodySucceeds) {
    const struct {
        const char* what;
        FakeReply reply;
        // The failing statuses carry a body on purpose, so that the status alone has to refuse
        // them; 204 and 304 count as failures as well. The empty 200 shows the reverse, that the
        // status alone is not enough.
        bool ok;
    } cases[] = {
        {"200 with a body", FakeReply::ok("body"), true},
        {"200 with an empty body", FakeReply::ok(""), false},
        {"204", FakeReply::withStatus(204, "body"), false},
        {"304", FakeReply::withStatus(304, "body"), false},
        {"404", FakeReply::withStatus(404, "body"), false},
        {"500", FakeReply::withStatus(500, "body"), false},
        {"refused", FakeReply::refusedConnection(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A reply given with once is used up by one request, so each case can script the same
        // address anew.
        transport->once("https://x.test/f", c.reply);
        RecordingClient client;
        std::vector<std::string>& events = client.events;
        const engine::TaskHandle h = engine::task::start(client.Get(
            "https://x.test/f", [&](const DownloadHandler& d) { events.push_back("ok:" + d.text()); },
            [&] { events.push_back("fail"); }));
        EXPECT_TRUE(h.running());  // never within the request's own frame
        RunUntilDone(h);
        EXPECT_TRUE(h.done());
        // Exactly two events are expected, the hook first and then the caller's callback. The
        // error hook gets an empty message in every failing case, even for a refused connection.
        const std::vector<std::string> expected = c.ok ? std::vector<std::string>{"hook:ok:body", "ok:body"}
                                                       : std::vector<std::string>{"hook:error:", "fail"};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(MasterApi, RequestTimesOutAfterThirtySeconds) {
    transport->on("https://x.test/slow", FakeReply::silent());
    RecordingClient client;
    int fails = 0;
    const engine::TaskHandle h = engine::task::start(client.Get("https://x.test/slow", {}, [&] { ++fails; }));
    // At 60 frames a second this is 1,770 frames or 29.5 s. The next 60 frames lead to 30.5 s, so
    // the 30 s limit falls between the two checks.
    app().runFrames(29 * 60 + 30);
    EXPECT_EQ(fails, 0);  // well past the HTTP layer's own 10-s default
    app().runFrames(60);
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(h.done());
    EXPECT_EQ(client.events, std::vector<std::string>{"hook:error:"});
}

TEST_F(MasterApi, RetriesStopAtTheFirstSuccessOrAfterThreeAttempts) {
    // Replies given with once are used in order before the lasting one given with on. The 500 and
    // the empty body each cost an attempt, the third succeeds, and "later" would show up only if
    // the client went on asking.
    transport->once("https://x.test/r", FakeReply::withStatus(500, "x"));
    transport->once("https://x.test/r", FakeReply::ok(""));
    transport->once("https://x.test/r", FakeReply::ok("third"));
    transport->on("https://x.test/r", FakeReply::ok("later"));
    BaseAPIClient client;
    std::vector<std::string> got;
    int fails = 0;
    engine::TaskHandle h = engine::task::start(client.GetWithRetry(
        "https://x.test/r", [&](const std::string& t) { got.push_back(t); }, [&] { ++fails; }));
    app().runFrames(10);
    EXPECT_TRUE(h.done());
    EXPECT_EQ(got, std::vector<std::string>{"third"});
    EXPECT_EQ(fails, 0);
    // Counts the attempts: a fourth request would mean that the retries did not stop at the
    // success.
    EXPECT_EQ(transport->requests().size(), 3u);

    transport->on("https://x.test/bad", FakeReply::withStatus(404));
    h = engine::task::start(client.GetWithRetry(
        "https://x.test/bad", [&](const std::string& t) { got.push_back(t); }, [&] { ++fails; }));
    app().runFrames(10);
    EXPECT_TRUE(h.done());
    EXPECT_EQ(fails, 1);
    // Three more attempts on top of the earlier three. onFail has run once for the whole series,
    // not once per attempt.
    EXPECT_EQ(transport->requests().size(), 6u);

    // The HTTP layer has no POST: it fails the usual way, without a request.
    h = engine::task::start(client.Post("https://x.test/p", {{"a", "1"}}, {}, [&] { ++fails; }));
    // No frame was stepped after the start, so the failure came within the call itself. The
    // request count below stays at 6.
    EXPECT_TRUE(h.done());
    EXPECT_EQ(fails, 2);
    EXPECT_EQ(transport->requests().size(), 6u);
}

TEST_F(MasterApi, MasterFilesAreUnpackedRestoredAndParsed) {
    const json master = SmallMaster();
    json shortRow = master;
    // Two cells under a header of three columns. One such row makes the whole file fail; it is not
    // skipped or padded.
    shortRow["gameMaster"]["released_master"].push_back({2, "1.1.0"});
    const struct {
        const char* what;
        std::string body;
        // An empty object and nullopt differ: a file without a gameMaster member is still a
        // success and yields {}, while nullopt expects the failure callback. The nested case also
        // has to end as an ordinary failure, not by running out of stack.
        std::optional<json> node;  // nullopt: the download fails
    } cases[] = {
        {"a master file", MasterZip(master.dump()), master["gameMaster"]},
        {"a second entry is ignored",
         Zip({{"version.json.encrypted", MasterAPIClient::ApplyMask(master.dump(), kMask)},
              {"other.json", MasterAPIClient::ApplyMask(R"({"gameMaster":{}})", kMask)}}),
         master["gameMaster"]},
        {"no gameMaster member", MasterZip(R"({"other": 1})"), json::object()},
        {"deflated or stored alike",
         [&] {
             // Built by hand because Zip leaves the method to the writer's default, and this case
             // needs an entry that is stored without compression.
             platform::zip::Writer w;
             w.add("v.json", MasterAPIClient::ApplyMask(master.dump(), kMask),
                   platform::zip::Writer::Method::Store);
             return w.finish().value_or("");
         }(),
         master["gameMaster"]},
        {"the body is no zip", "PK\x03\x04 not really", std::nullopt},
        {"an archive without entries", Zip({}), std::nullopt},
        {"the first entry lies in a folder", MasterZip(master.dump(), kMask, "dir/version.json.encrypted"),
         std::nullopt},
        {"the text is no JSON", MasterZip("{\"gameMaster\": {"), std::nullopt},
        {"the text is a JSON array", MasterZip("[1, 2]"), std::nullopt},
        {"scrambled with another mask", MasterZip(master.dump(), 0x18), std::nullopt},
        {"not scrambled at all", Zip({{"v.json", master.dump()}}), std::nullopt},
        {"a row shorter than its header", MasterZip(shortRow.dump()), std::nullopt},
        {"a cell nested 100,000 deep",
         MasterZip(R"({"gameMaster":{"version_info":[["id"],["int"],[)" + std::string(100000, '[') +
                   std::string(100000, ']') + "]]}}"),
         std::nullopt},
    };
    // Restoring with the wrong mask shows up as text that does not parse. With 0x18 in place of
    // 0x17 the opening "{" comes back as "t", and in the archive that was never scrambled it
    // becomes "l".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        successes = failures = 0;
        node = json();
        transport->once(kVersionUrl, FakeReply::ok(c.body));
        const engine::TaskHandle h = GetMaster(kVersionUrl);
        RunUntilDone(h);
        EXPECT_TRUE(h.done());
        // One download must end in exactly one callback; this would catch both being called, or
        // neither.
        EXPECT_EQ(successes + failures, 1);
        if (c.node) {
            EXPECT_EQ(successes, 1);
            EXPECT_EQ(node, *c.node);
        } else {
            EXPECT_EQ(failures, 1);
        }
    }
}

// 64 KiB of download that unpacks to a 64 MiB entry of tiny values: refused by the entry's size
// before anything is parsed, so the refusal costs little memory. Measured in a child process,
// whose peak resident size starts at its size when forked.
TEST_F(MasterApi, AnEntryOverTheCapIsRefusedBeforeItIsParsed) {
    std::string text = R"({"gameMaster":{"version_info":[["id"],["int"],[)";
    const size_t target = size_t{64} << 20;
    // The loop overshoots the target by at most one byte and the tail adds five, so 16 spare bytes
    // are enough to keep this large buffer from being reallocated.
    text.reserve(target + 16);
    while (text.size() < target) text += "0,";
    text += "0]]}}";
    // Scrambled in place, where MasterZip would build further copies of the 64 MiB text.
    for (char& c : text) c = static_cast<char>(c ^ kMask);  // ASCII: one code unit per byte
    const std::string body = Zip({{"version.json.encrypted", text}});
    // Assigning a new string gives the buffer back, which clear() need not do, so the child does
    // not inherit 64 MiB it has no use for.
    text = std::string();
    // Confirms the premise that the download itself is small, so that a limit on the size of the
    // body could not be what refuses it.
    ASSERT_LT(body.size(), size_t{1} << 20);
    transport->once(kVersionUrl, FakeReply::ok(body));

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child works on its own copy of the fixture, so its counters never reach the parent and
    // the exit code has to carry the verdict.
    if (pid == 0) {
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const engine::TaskHandle h = GetMaster(kVersionUrl);
        RunUntilDone(h);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const long grownKb = after.ru_maxrss - before.ru_maxrss;
        // ru_maxrss is in kilobytes on Linux, so the bound is 100 MiB. Parsing would go far past
        // it: 64 MiB of "0," is about 33 million values, which at 16 bytes each take some 512 MiB.
        // A wrong outcome is reported ahead of the memory use.
        const int code = !h.done() || failures != 1 || successes != 0 ? 2 : grownKb >= 100 * 1024 ? 3 : 0;
        // _exit leaves without running exit handlers or flushing the output buffers copied from
        // the parent, so the child cannot print or finish the test run a second time.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // False when a signal ended the child, for example after a crash, in which case there is no
    // exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "the download was not refused once";
    EXPECT_NE(WEXITSTATUS(status), 3) << "the refusal took 100 MB or more";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// An entry under the size cap can still hold millions of tiny values, each a node of the tree:
// it is refused as soon as the tree passes its bound, and the failure says why.
TEST_F(MasterApi, AnEntryOfManyTinyValuesIsRefusedWhileItIsParsed) {
    for (const std::string value : {"{},", "0,"}) {
        SCOPED_TRACE(value);
        std::string text = R"({"gameMaster":{"stage":[["id"],["int"],)";
        while (text.size() + value.size() + 8 < MasterAPIClient::kMaxEntryBytes) text += value;
        // The loop leaves the text more than 8 bytes short of the cap and this tail takes 6, so
        // the entry stays under the size limit and only the count of values can refuse it.
        text += "[1]]}}";
        transport->once(kVersionUrl, FakeReply::ok(MasterZip(text)));
        successes = failures = 0;
        const engine::TaskHandle h = GetMaster(kVersionUrl);
        RunUntilDone(h);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(failures, 1);
        // The reason is checked as well, since any other failure would also raise the counter.
        EXPECT_NE(client->Problem().find("holds more values than a master file may"), std::string::npos)
            << client->Problem();
    }
}

TEST_F(MasterApi, FailedRequestsReachOnFailOnce) {
    // The 404 carries a perfectly good master file, so the failure can come only from the status.
    transport->on(kVersionUrl, FakeReply::withStatus(404, MasterZip(SmallMaster().dump())));
    const engine::TaskHandle h = GetMaster(kVersionUrl);
    RunUntilDone(h);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
}

TEST_F(MasterApi, AddressesOfOtherFormsAndAMissingMaskAreNeverRequested) {
    // Any address would be answered with a valid master file, so a request that slipped through
    // would end in a success and could not pass for a refusal.
    transport->setFallback(FakeReply::ok(MasterZip(SmallMaster().dump())));
    const struct {
        std::string url;
        std::optional<std::uint8_t> mask;
    } cases[] = {
        {kRoot + "voltkin/master/../secret/version.json.encrypted.zip", kMask},
        {kRoot + "voltkin/master/prd#x/version.json.encrypted.zip", kMask},
        {kRoot + "voltkin/master/prd/1.0.0?x=_and_game.json.encrypted.zip", kMask},
        {"https://elsewhere.test/voltkin/master/prd/version.json.encrypted.zip", kMask},
        {kVersionUrl, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        successes = failures = 0;
        const engine::TaskHandle h = GetMaster(c.url, c.mask);
        EXPECT_TRUE(h.done());  // at once: nothing was sent
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(successes, 0);
    }
    // Checked once after the loop, so it covers every case. The last one has a proper address and
    // lacks just the mask.
    EXPECT_TRUE(transport->requests().empty());
}

TEST_F(MasterApi, FetcherResolvesWithTheNodeOrWhyNot) {
    // Both replies are queued up front for the same address; the first fetch takes the archive and
    // the second the 500.
    transport->once(kVersionUrl, FakeReply::ok(MasterZip(SmallMaster().dump())));
    transport->once(kVersionUrl, FakeReply::withStatus(500));
    const MasterFetcher fetch = MasterAPIClient::Fetcher(kMask);
    const auto first = fetch(kVersionUrl);
    // The result arrives with a later frame, never within the call, so a caller has to keep the
    // returned value and ask again.
    EXPECT_FALSE(first.ready());
    app().runFrames(3);
    ASSERT_TRUE(first.ready());
    EXPECT_EQ(first.value().node, SmallMaster()["gameMaster"]);
    EXPECT_EQ(first.value().problem, "");
    const auto second = fetch(kVersionUrl);
    app().runFrames(3);
    ASSERT_TRUE(second.ready());
    EXPECT_EQ(second.value().node, std::nullopt);

    // One left waiting when the run ends is dropped cleanly.
    transport->once(kVersionUrl, FakeReply::silent());
    EXPECT_FALSE(fetch(kVersionUrl).ready());
}

TEST_F(MasterApi, MaskActsOnUtf16CodeUnitsAndUndoesItself) {
    // Worked by hand with 0x17: "{" is 0x7B and becomes 0x6C, "l"; the quote 0x22 becomes 0x35,
    // "5". The structural characters are scrambled like the rest.
    EXPECT_EQ(MasterAPIClient::ApplyMask("{\"a\":1}", 0x17), "l5v5-&j");
    // "é" is U+00E9 -> U+00FE "þ"; "あ" U+3042 -> U+3055 "さ".
    EXPECT_EQ(MasterAPIClient::ApplyMask("\xC3\xA9\xE3\x81\x82", 0x17), "\xC3\xBE\xE3\x81\x95");
    const std::string text = "{\"word\": \"通信エラー 😀 Ünïcode\"}";
    const std::string scrambled = MasterAPIClient::ApplyMask(text, kMask);
    EXPECT_NE(scrambled, text);
    // The mask changes only the low five bits of a code unit, and the bounds between UTF-8 lengths
    // and of the surrogate ranges are multiples of 32. Each unit therefore stays in its range and
    // keeps its length.
    EXPECT_EQ(scrambled.size(), text.size());  // surrogate pairs stay pairs
    EXPECT_EQ(MasterAPIClient::ApplyMask(scrambled, kMask), text);
}

TEST_F(MasterApi, MockClientReadsPlainJsonAssets) {
    const auto dir = tmp_ / "assets" / "BuildIn" / "Json" / "MasterData";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before the client reads it.
    std::ofstream(dir / "game.json") << SmallMaster().dump();
    std::ofstream(dir / "version.json") << "{\"gameMaster\": ";
    std::vector<std::string> got;
    auto ok = [&](const json& n) { got.push_back(n.dump()); };
    auto fail = [&] { got.push_back("fail"); };
    // The mock reads the JSON as it is, without archive or mask, and calls back before Get
    // returns, which is why no frame is stepped. The cut-off version file and the type None both
    // end in the failure callback.
    MasterDataMockClient::Get(MasterType::Game, ok, fail);
    MasterDataMockClient::Get(MasterType::Version, ok, fail);
    MasterDataMockClient::Get(MasterType::None, ok, fail);
    EXPECT_EQ(got, (std::vector<std::string>{SmallMaster()["gameMaster"].dump(), "fail", "fail"}));
}

TEST_F(MasterApi, AFailedFetchSaysWhyAndWhetherAnythingAnswered) {
    const struct {
        const char* what;
        FakeReply reply;
        std::string problem;
        // True when no HTTP answer came at all, as with a refused connection or a timeout. An
        // answer that cannot be used, such as a 404 or a web page, leaves it false.
        bool unreachable;
    } cases[] = {
        {"refused", FakeReply::refusedConnection(), "could not be reached (connection refused)", true},
        {"404", FakeReply::withStatus(404, "not here"), "was answered with HTTP 404 instead of 200", false},
        {"empty body", FakeReply::ok(""), "was answered with an empty body", false},
        {"no archive", FakeReply::ok("<html>hello</html>"),
         "is not a master archive (a zip archive with one entry at its root)", false},
        {"another mask", FakeReply::ok(MasterZip(SmallMaster().dump(), kMask ^ 0x5A)),
         "restores with the configured mask to no JSON object (packed with another mask, or nested too deep)",
         false},
    };
    const MasterFetcher fetch = MasterAPIClient::Fetcher(kMask);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        transport->once(kVersionUrl, c.reply);
        const auto got = fetch(kVersionUrl);
        app().runFrames(3);
        ASSERT_TRUE(got.ready());
        EXPECT_EQ(got.value().node, std::nullopt);
        EXPECT_EQ(got.value().problem, c.problem);
        EXPECT_EQ(got.value().unreachable, c.unreachable);
    }
    transport->once(kVersionUrl, FakeReply::silent());
    const auto timedOut = fetch(kVersionUrl);
    // 31 s of frames, just past the 30 s limit; the 3 frames used above would leave the fetch
    // still waiting.
    app().runFrames(31 * 60);
    ASSERT_TRUE(timedOut.ready());
    EXPECT_TRUE(timedOut.value().unreachable);
    EXPECT_EQ(timedOut.value().problem, "did not answer in time (timed out)");
}
