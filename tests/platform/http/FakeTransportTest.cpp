/*
 * Fixes the frame-by-frame timing of the HTTP layer with a scripted transport in place of the
 * network. A request travels from http::get to the transport, is answered when a later poll finds
 * it due, and reaches its callback in the drain of the frame after that. Since frames advance only
 * when a test steps them, the tests state exact frame numbers. They also cover what must stop a
 * delivery: cancelling, an ended lifetime or a replaced transport. The fixture resets the frame
 * state before and after each test, and the absolute frame numbers rely on that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "support/Frames.h"

namespace http = platform::http;
using engine::Time;
using http::FakeReply;
using http::HttpResult;
using http::ResultKind;
using testsupport::stepFrame;
using testsupport::stepFrames;

namespace {

// The frame starts at -1, which no real delivery can have.
struct Delivery {
    int64_t frame = -1;
    HttpResult result;
};

class FakeHttp : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetFrames();
        // The test keeps its own share of the fake, so it can add scripts and still inspect it
        // after another transport has replaced it.
        fake = std::make_shared<http::FakeTransport>();
        http::setTransport(fake);
    }
    void TearDown() override {
        http::setTransport(nullptr);
        testsupport::resetFrames();
    }
    // Starts a request in the current frame; the returned slot fills when it is delivered.
    std::shared_ptr<std::optional<Delivery>> request(const std::string& url, http::Options o = {},
                                                     http::Request* handle = nullptr) {
        // The callback holds its own share of the slot, so a late delivery writes to live memory
        // even if the test has let go. An empty slot means nothing has been delivered.
        auto slot = std::make_shared<std::optional<Delivery>>();
        http::Request r = http::get(url, o, [slot](const HttpResult& res) {
            EXPECT_FALSE(slot->has_value()) << "delivered twice";
            *slot = Delivery{Time::frame(), res};
        });
        // The handle is optional because a request carries on without one; tests that cancel ask
        // for it.
        if (handle != nullptr) *handle = r;
        return slot;
    }
    std::shared_ptr<http::FakeTransport> fake;
};

// A reply is polled in the Begin phase of the first frame that finds it due, after that frame's
// drain, so it is delivered in the drain of the frame after: a zero-latency reply two frames after
// the request, a reply due after n frames n + 1 frames after it.
TEST_F(FakeHttp, AnswersArriveTheFrameAfterThePollThatFindsThemDue) {
    struct Case {
        const char* url;
        FakeReply reply;
        http::Options options;
        int64_t frames;  // from the request frame to the delivery frame
        ResultKind kind;
        int status;
    };
    FakeReply lat3 = FakeReply::ok("three");
    // Asked in frame s, this is due in the poll of s + 3 and delivered in s + 4, hence the 4 in
    // the table.
    lat3.latencyFrames = 3;
    FakeReply halfSecond = FakeReply::ok("half");
    // Frames are a sixtieth of a second here, so 0.5 s is 30 frames and delivery comes at 31.
    halfSecond.latencySeconds = 0.5;
    FakeReply both = FakeReply::ok("both");
    both.latencyFrames = 2;
    both.latencySeconds = 0.1;  // due after 6 frames: the later of the two rules
    http::Options quarter;
    // 0.25 s is 15 frames, plus one for delivery: 16. The default time-out shows up at 601 frames,
    // which makes it 600 frames or 10 s.
    quarter.timeout = 0.25;
    const Case cases[] = {
        {"http://h/zero", FakeReply::ok("zero"), {}, 2, ResultKind::Ok, 200},
        {"http://h/three", lat3, {}, 4, ResultKind::Ok, 200},
        {"http://h/half", halfSecond, {}, 31, ResultKind::Ok, 200},
        {"http://h/both", both, {}, 7, ResultKind::Ok, 200},
        {"http://h/missing", FakeReply::withStatus(404, "nope"), {}, 2, ResultKind::Http, 404},
        {"http://h/error", FakeReply::withStatus(500), {}, 2, ResultKind::Http, 500},
        {"http://h/empty", FakeReply::withStatus(204), {}, 2, ResultKind::Ok, 204},
        {"http://h/refused", FakeReply::refusedConnection(), {}, 2, ResultKind::Network, 0},
        {"http://h/silent-quarter", FakeReply::silent(), quarter, 16, ResultKind::Timeout, 0},
        {"http://h/silent-default", FakeReply::silent(), {}, 601, ResultKind::Timeout, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        fake->on(c.url, c.reply);
        stepFrame();
        const int64_t start = Time::frame();
        auto slot = request(c.url, c.options);
        // Stops one frame short, so the pair of checks proves the exact frame and not just an
        // upper bound.
        stepFrames(static_cast<int>(c.frames) - 1);
        EXPECT_FALSE(slot->has_value()) << "too early";
        stepFrame();
        ASSERT_TRUE(slot->has_value()) << "not delivered";
        EXPECT_EQ((*slot)->frame - start, c.frames);
        EXPECT_EQ((*slot)->result.kind, c.kind);
        EXPECT_EQ((*slot)->result.status, c.status);
        // A time-out or a refused connection has no response, so there is no scripted body to
        // compare.
        if (c.kind != ResultKind::Timeout && c.kind != ResultKind::Network) {
            EXPECT_EQ((*slot)->result.body, c.reply.body);
        }
        EXPECT_EQ(http::pendingRequests(), 0u);
    }
}

TEST_F(FakeHttp, TimeOutsCountTheUnscaledClockSoAFrozenGameStillTimesOut) {
    fake->on("http://h/silent", FakeReply::silent());
    // With the game clock stopped, a time-out counted in scaled time would never come.
    Time::setTimeScale(0);
    stepFrame();
    http::Options o;
    o.timeout = 0.5;
    auto slot = request("http://h/silent", o);
    stepFrames(30);  // the time-out is found in frame 31's poll
    EXPECT_FALSE(slot->has_value());
    stepFrame();
    ASSERT_TRUE(slot->has_value());
    EXPECT_EQ((*slot)->result.kind, ResultKind::Timeout);
}

TEST_F(FakeHttp, AnAnswerDueWithTheTimeOutWins) {
    FakeReply r = FakeReply::ok("just in time");
    r.latencySeconds = 0.5;
    fake->on("http://h/x", r);
    http::Options o;
    o.timeout = 0.5;
    // Asked in frame 0; 0.5 s is 30 frames for the reply and the time-out alike. The poll has to
    // look for a due reply first, or this would end as Timeout.
    auto slot = request("http://h/x", o);
    stepFrames(30);  // both fall due in frame 30's poll
    EXPECT_FALSE(slot->has_value());
    stepFrame();
    ASSERT_TRUE(slot->has_value());
    EXPECT_EQ((*slot)->result.kind, ResultKind::Ok);
}

TEST_F(FakeHttp, CancelledRequestsNeverCallBack) {
    FakeReply slow = FakeReply::ok("late");
    slow.latencyFrames = 5;
    fake->on("http://h/slow", slow);
    fake->on("http://h/fast", FakeReply::ok("fast"));

    // Cancelled while in flight.
    http::Request a;
    auto sa = request("http://h/slow", {}, &a);
    // Two of the five latency frames have passed, so the transport still holds the request.
    stepFrames(2);
    a.cancel();
    EXPECT_FALSE(a.pending());
    EXPECT_EQ(fake->inFlight(), 0u);

    // Cancelled after the transport answered (this frame's poll) but before the next frame's
    // drain delivers it.
    http::Request b;
    auto sb = request("http://h/fast", {}, &b);
    stepFrame();
    // The answer has left the transport and waits as main-thread work, so cancelling in the
    // transport alone would be too late. The delivery itself has to be stopped.
    EXPECT_GT(engine::pendingMainThreadWork(), 0u);
    b.cancel();

    // Cancelled by the end of its lifetime, and a request on an ended lifetime never starts.
    auto source = std::make_unique<engine::LifetimeSource>();
    http::Options bound;
    bound.lifetime = source->lifetime();
    auto sc = request("http://h/slow", bound);
    stepFrame();
    // No handle was kept for this request: ending the lifetime alone must take it out of the
    // transport.
    source->end();
    EXPECT_EQ(fake->inFlight(), 0u);
    // An unchanged request count proves that the next request is turned away before it reaches the
    // transport, rather than started and then cancelled.
    const size_t asked = fake->requests().size();
    http::Request d;
    auto sd = request("http://h/fast", bound, &d);
    EXPECT_FALSE(d.pending());
    EXPECT_EQ(fake->requests().size(), asked);

    // Ten frames go well past the slow reply's delivery, six frames after its request, so silence
    // here is conclusive.
    stepFrames(10);
    EXPECT_FALSE(sa->has_value());
    EXPECT_FALSE(sb->has_value());
    EXPECT_FALSE(sc->has_value());
    EXPECT_FALSE(sd->has_value());
    EXPECT_EQ(http::pendingRequests(), 0u);
    a.cancel();  // cancelling twice is harmless
}

TEST_F(FakeHttp, ALifetimeOutlivingItsRequestIsNotTouchedLater) {
    fake->on("http://h/fast", FakeReply::ok("fast"));
    engine::LifetimeSource source;
    http::Options bound;
    bound.lifetime = source.lifetime();
    auto slot = request("http://h/fast", bound);
    // Asked in frame 0, found due in frame 1 and delivered in frame 2: the request is over before
    // its lifetime is.
    stepFrames(2);
    ASSERT_TRUE(slot->has_value());
    source.end();  // must not reach the finished request
    EXPECT_EQ(http::pendingRequests(), 0u);
}

// A request made in a delivery is started after its frame's poll has run, so its reply waits for
// the next frame's poll and the drain after that.
TEST_F(FakeHttp, RequestsMadeDuringDeliveryWaitForTheNextPoll) {
    fake->on("http://h/a", FakeReply::ok("a"));
    fake->on("http://h/b", FakeReply::ok("b"));
    std::optional<int64_t> second;
    int64_t firstFrame = -1;
    // The first request is asked in frame 0 and arrives in frame 2. The second is asked in that
    // delivery and takes the same two frames, arriving in frame 4.
    http::get("http://h/a", {}, [&](const HttpResult&) {
        firstFrame = Time::frame();
        http::get("http://h/b", {}, [&](const HttpResult&) { second = Time::frame(); });
    });
    stepFrames(4);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(firstFrame, 2);
    EXPECT_EQ(*second, 4);
}

// A transport that fails inside start(), as a real one may for a request it cannot even begin.
class FailAtOnce final : public http::Transport {
public:
    void start(http::RequestId, const http::TransferRequest&, Done done) override {
        // This runs before start() has returned, and so before http::get has handed back its
        // handle. The layer above must hold the result back for a later frame.
        done(HttpResult{ResultKind::Network, 0, {}, "set-up failed"});
    }
    void cancel(http::RequestId) override {}
    void poll() override {}
    size_t inFlight() const override { return 0; }
};

TEST_F(FakeHttp, AnImmediateFailureIsStillDeliveredOnALaterFrame) {
    http::setTransport(std::make_shared<FailAtOnce>());
    using Ask = std::function<void()>;
    // Each case asks from a different point of the frame, because a result queued at once could
    // otherwise still be picked up within the same frame.
    struct Case {
        const char* where;
        std::function<void(const Ask&)> askFrom;  // returns within the frame that asked
    };
    const Case cases[] = {
        {"between frames, as from an update", [](const Ask& ask) { ask(); }},
        {"a Begin hook, after the drain",
         [](const Ask& ask) {
             bool asked = false;
             // The hook asks once and is removed after the frame, so the later step that awaits
             // the delivery does not ask again.
             const engine::HookId hook = engine::addFrameHook(engine::Phase::Begin, -1000, [&] {
                 if (!std::exchange(asked, true)) ask();
             });
             stepFrame();
             engine::removeFrameHook(hook);
         }},
        {"main-thread work in the drain, as a delivery",
         [](const Ask& ask) {
             // Posted work runs in the drain of the frame stepped next, so the request is made
             // while the queue is being worked off. A result added to that same queue must not run
             // in the same pass.
             engine::postToMainThread(ask);
             stepFrame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::shared_ptr<std::optional<Delivery>> slot;
        int64_t asked = -1;
        c.askFrom([&] {
            asked = Time::frame();
            slot = request("http://h/x");
        });
        // Set only if the case really made its request, which guards the checks that follow.
        ASSERT_TRUE(slot);
        EXPECT_FALSE(slot->has_value()) << "delivered in the frame that asked";
        stepFrame();
        ASSERT_TRUE(slot->has_value());
        EXPECT_EQ((*slot)->frame, asked + 1);
        EXPECT_EQ((*slot)->result.kind, ResultKind::Network);
    }
}

TEST_F(FakeHttp, ScriptsMatchExactlyThenWithoutTheQueryAndOnceRepliesComeFirst) {
    fake->on("http://h/master.zip", FakeReply::ok("bare"));
    fake->on("http://h/master.zip?t=5", FakeReply::ok("exact"));
    // A once reply is used up by the first request that matches it, even if that one matches only
    // without its query.
    fake->once("http://h/master.zip", FakeReply::withStatus(500));
    std::vector<std::string> bodies;
    auto record = [&](const HttpResult& r) { bodies.push_back(std::to_string(r.status) + ":" + r.body); };
    http::get("http://h/master.zip?t=1", {}, record);
    http::get("http://h/master.zip?t=2", {}, record);
    http::get("http://h/master.zip?t=5", {}, record);
    http::get("http://h/other", {}, record);
    stepFrames(2);
    // t=1 takes the once reply, t=2 falls back to the bare script, and t=5 has a script of its
    // own. The address without a script fails with status 0 and no body. Results arrive in the
    // order of the requests.
    EXPECT_EQ(bodies, (std::vector<std::string>{"500:", "200:bare", "200:exact", "0:"}));
    EXPECT_EQ(fake->requests().size(), 4u);
    // The log keeps the address as asked, query included, although the script matched without it.
    EXPECT_EQ(fake->requests()[0], "http://h/master.zip?t=1");
}

TEST_F(FakeHttp, ABodyOverTheLimitFailsAsNetwork) {
    fake->on("http://h/big", FakeReply::ok(std::string(100, 'x')));
    http::Options o;
    // The body is 100 bytes, one over the limit. The result must carry none of it, not a shortened
    // copy.
    o.maxBodyBytes = 99;
    auto slot = request("http://h/big", o);
    stepFrames(2);
    ASSERT_TRUE(slot->has_value());
    EXPECT_EQ((*slot)->result.kind, ResultKind::Network);
    EXPECT_TRUE((*slot)->result.body.empty());
}

TEST_F(FakeHttp, ReplacingTheTransportDropsRequestsInFlight) {
    fake->on("http://h/slow", FakeReply::silent());
    auto slot = request("http://h/slow");
    http::setTransport(std::make_shared<http::FakeTransport>());
    EXPECT_EQ(fake->inFlight(), 0u);
    EXPECT_EQ(http::pendingRequests(), 0u);
    // 700 frames exceed the 601 that a default time-out needs, so even a Timeout result from the
    // dropped request would have shown up.
    stepFrames(700);
    EXPECT_FALSE(slot->has_value());
}

}  // namespace

namespace {

TEST_F(FakeHttp, TheFutureFormResolvesInTheDeliveryFrameAndStaysPendingWhenCancelled) {
    FakeReply r = FakeReply::ok("payload");
    r.latencyFrames = 2;
    fake->on("http://h/f", r);
    // Without a callback, get returns a future. With two latency frames it is found due in frame 2
    // and resolves in frame 3.
    engine::Future<HttpResult> f = http::get("http://h/f");
    int64_t readyFrame = -1;
    f.onReady([&](const HttpResult&) { readyFrame = Time::frame(); });

    engine::LifetimeSource owner;
    http::Options bound;
    bound.lifetime = owner.lifetime();
    engine::Future<HttpResult> g = http::get("http://h/f", bound);
    // The second request ends with its owner before any frame has run. Its future is neither
    // resolved nor failed, so code waiting on it simply never runs.
    owner.end();

    stepFrames(5);
    ASSERT_TRUE(f.ready());
    EXPECT_EQ(readyFrame, 3);
    EXPECT_EQ(f.value().body, "payload");
    EXPECT_FALSE(g.ready());
}

}  // namespace
