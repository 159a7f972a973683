/*
 * Runs the HTTP client against real loopback servers and checks what each request delivers: its
 * kind, status, body and the frame it arrives on. A server thread answers fixed routes, while the
 * test thread issues requests and steps frames, since answers are delivered through the frame
 * loop. Most tests go through one helper that steps until the callback fires; the cancel and
 * headless-app tests drive the frames themselves. The transport and frame state are process-wide,
 * so they are reset around each fixture test. The address rule is also checked directly, without a
 * server.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "platform/http/AddressRule.h"
#include "platform/http/Http.h"
#include "support/Frames.h"
#include "support/TestApp.h"

namespace http = platform::http;
using engine::Time;
using http::HttpResult;
using http::ResultKind;

namespace {

// A real server on a loopback address (127.0.0.1 unless told), any free port, in a thread of its
// own for the test's duration.
class LoopbackServer {
public:
    explicit LoopbackServer(const std::string& host = "127.0.0.1") : host_(host) {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/boom", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // The parameter n is the number of redirects still to come: n=2 sends the client to n=1,
        // then n=0, which answers "landed" after two redirects. Without n the route lands at once.
        server_.Get("/hop", [](const httplib::Request& req, httplib::Response& res) {
            const int n = req.has_param("n") ? std::stoi(req.get_param_value("n")) : 0;
            if (n <= 0) return res.set_content("landed", "text/plain");
            res.set_redirect("/hop?n=" + std::to_string(n - 1));
        });
        // Redirects to whatever address the u parameter holds, so a test picks the target for each
        // request.
        server_.Get("/to", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("u"));
        });
        server_.Get("/target", [this](const httplib::Request&, httplib::Response& res) {
            ++targetHits;
            res.set_content("target", "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.get_param_value("ms"))));
            res.set_content("slow", "text/plain");
        });
        // Holds the request open until the destructor sets release_, so within a test only the
        // client's timeout or a cancel can end it. The wait gives up the mutex while blocked,
        // which lets the destructor take it.
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait(lock, [this] { return release_; });
            res.set_content("too late", "text/plain");
        });
        // Binding happens before the thread starts, so port_ is already set when the constructor
        // returns and url() can be used straight away.
        port_ = server_.bind_to_any_port(host_);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // Stalled handlers are released before the server stops, because a handler still waiting would
    // keep the listening thread from finishing and the join would hang. The join comes last, so no
    // handler is using the mutex or the condition variable when the members are destroyed.
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://" + host_ + ":" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    // Atomic because handlers raise it on the server's side while the test thread reads it.
    std::atomic<int> targetHits{0};

private:
    std::string host_;
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A loopback port with nothing listening on it.
int closedPort() {
    // The port field stays zero, so the bind picks a free port and getsockname reads back which
    // one. The socket never listens and is closed before the return, so a connection to that port
    // is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

class CurlHttp : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetFrames();
        http::setTransport(nullptr);
    }
    // Runs before the fixture's server member is destroyed, so the transport is dropped while the
    // server is still up.
    void TearDown() override {
        http::setTransport(nullptr);
        testsupport::resetFrames();
    }

    // Keeps the asking frame beside the delivery frame, so a test can tell how many frames an
    // answer took.
    struct Outcome {
        int64_t askedFrame = 0;
        int64_t frame = 0;
        HttpResult result;
    };

    // Steps frames (waiting on the sockets in between, never sleeping) until delivery, within a
    // generous wall-clock bound.
    std::optional<Outcome> fetch(const std::string& url, http::Options o = {}) {
        std::optional<Outcome> out;
        const int64_t asked = Time::frame();
        http::get(url, o, [&](const HttpResult& r) { out = Outcome{asked, Time::frame(), r}; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // If the deadline passes first, the result is empty and the caller's ASSERT_TRUE(out)
        // fails instead of the test hanging.
        while (!out && std::chrono::steady_clock::now() < deadline) {
            testsupport::stepFrame();
            http::waitForActivity(20);
        }
        return out;
    }

    LoopbackServer server;
};

TEST_F(CurlHttp, ResponsesMapToResultKinds) {
    struct Case {
        std::string path;
        ResultKind kind;
        int status;
        std::string body;
    };
    // An error status still counts as a response and keeps its status and body, whereas a chain
    // with too many redirects has no final response and reports status 0 with an empty body.
    const Case cases[] = {
        {"/ok", ResultKind::Ok, 200, "hello"},           {"/ok?t=1700000000", ResultKind::Ok, 200, "hello"},
        {"/missing", ResultKind::Http, 404, "not here"}, {"/boom", ResultKind::Http, 500, ""},
        {"/hop?n=5", ResultKind::Ok, 200, "landed"},  // five redirects are followed
        {"/hop?n=6", ResultKind::Network, 0, ""},     // the sixth is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto out = fetch(server.url(c.path));
        ASSERT_TRUE(out);
        // Strictly greater: the callback must not run inside the get call or on the frame that
        // asked.
        EXPECT_GT(out->frame, out->askedFrame);
        EXPECT_EQ(out->result.kind, c.kind);
        EXPECT_EQ(out->result.status, c.status);
        EXPECT_EQ(out->result.body, c.body);
    }
}

// A redirect is held to the rule of a configured address. 0.0.0.0 and 127.0.0.2 reach servers of
// this machine too, but are none of its names for plain http: a redirect there stands for any
// plain-http host. The second server answers on 127.0.0.2, so a followed redirect would land.
TEST_F(CurlHttp, RedirectsLeadOnlyToHttpsOrLoopback) {
    LoopbackServer other("127.0.0.2");
    // A failed bind would leave no server at that address, and the refused redirect below would
    // then pass for the wrong reason.
    ASSERT_GT(other.port(), 0);
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string target;
        ResultKind kind;
        std::string body;
    };
    const Case cases[] = {
        {"http://localhost:" + port + "/target", ResultKind::Ok, "target"},
        {"http://127.0.0.1:" + port + "/target", ResultKind::Ok, "target"},
        {"/target", ResultKind::Ok, "target"},
        {"http://0.0.0.0:" + port + "/target", ResultKind::Network, ""},
        {other.url("/target"), ResultKind::Network, ""},
        {"file:///etc/hostname", ResultKind::Network, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const int hitsBefore = server.targetHits + other.targetHits;
        // The target holds characters such as ':' and '/', so it is encoded to travel as a single
        // query value.
        httplib::Params q{{"u", c.target}};
        auto out = fetch(server.url("/to?" + httplib::detail::params_to_query_str(q)));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->result.kind, c.kind);
        EXPECT_EQ(out->result.body, c.body);
        // A Network result alone could also mean that the target was requested and the answer then
        // dropped. The unchanged hit count shows that the request never reached a handler.
        EXPECT_EQ(server.targetHits + other.targetHits - hitsBefore, c.kind == ResultKind::Ok ? 1 : 0);
    }
    const auto direct = fetch(other.url("/target"));
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->result.body, "target") << "the second server answers when asked directly";
}

// The configured address and a redirect target meet one rule.
TEST(AddressRule, HttpsAnywherePlainHttpOnlyToThisMachinesNames) {
    struct Case {
        const char* scheme;
        const char* host;
        bool allowed;
    };
    // For plain http the host is matched whole and case-sensitively: 127.0.0.1.example.com fails
    // although it begins with an allowed name, and LOCALHOST fails too. With https any host passes
    // except an empty one.
    const Case cases[] = {
        {"https", "cdn.example.com", true},
        {"https", "[fe80::1]", true},
        {"https", "", false},
        {"http", "127.0.0.1", true},
        {"http", "localhost", true},
        {"http", "[::1]", true},
        {"http", "127.0.0.2", false},
        {"http", "0.0.0.0", false},
        {"http", "127.0.0.1.example.com", false},
        {"http", "LOCALHOST", false},
        {"http", "cdn.example.com", false},
        {"ftp", "localhost", false},
        {"file", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(http::addressAllowed(c.scheme, c.host), c.allowed) << c.scheme << "://" << c.host;
}

TEST_F(CurlHttp, FailuresWithoutAResponse) {
    http::Options shortWait;
    // Far below the ten-second bound in fetch, so the request's own timeout ends the stalled
    // transfer.
    shortWait.timeout = 0.2;
    struct Case {
        std::string url;
        http::Options options;
        ResultKind kind;
    };
    const Case cases[] = {
        {server.url("/stall"), shortWait, ResultKind::Timeout},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/ok", {}, ResultKind::Network},
        {"file:///etc/hostname", {}, ResultKind::Network},  // only http and https
        {"not a url", {}, ResultKind::Network},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto out = fetch(c.url, c.options);
        ASSERT_TRUE(out);
        // Holds even for an address that can't be requested at all: the failure arrives through
        // the callback on a later frame.
        EXPECT_GT(out->frame, out->askedFrame);
        EXPECT_EQ(out->result.kind, c.kind);
        EXPECT_EQ(out->result.status, 0);
        EXPECT_TRUE(out->result.body.empty());
    }
}

TEST_F(CurlHttp, ABodyOverTheLimitFailsAsNetwork) {
    http::Options o;
    // The body "hello" is five bytes, one over this limit, so a response with status 200 still
    // ends as a failure.
    o.maxBodyBytes = 4;
    auto out = fetch(server.url("/ok"), o);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->result.kind, ResultKind::Network);
}

TEST_F(CurlHttp, CancelAbortsTheTransferAndNothingIsDelivered) {
    bool called = false;
    http::Request r = http::get(server.url("/stall"), {}, [&](const HttpResult&) { called = true; });
    // A few frames let the transfer get under way, so the cancel hits a running request. The
    // pending check below confirms that it hasn't already ended.
    for (int i = 0; i < 5; ++i) {
        testsupport::stepFrame();
        http::waitForActivity(5);
    }
    ASSERT_TRUE(r.pending());
    r.cancel();
    // The count drops within cancel itself, with no frame needed; the frames stepped afterwards
    // give a late delivery the chance to show up.
    EXPECT_EQ(http::pendingRequests(), 0u);
    for (int i = 0; i < 5; ++i) testsupport::stepFrame();
    EXPECT_FALSE(called);
    // The transport is still usable afterwards.
    auto out = fetch(server.url("/ok"));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->result.kind, ResultKind::Ok);
}

// A headless App lets every real transfer end before it runs the next frame, so an answer comes
// on the same frame however long the server took: the frames of a run do not depend on the
// network's speed. A request made in frame k is answered in frame k + 2, one frame later per
// redirect; one made in a delivery (before that frame's poll) is no exception.
TEST_F(CurlHttp, AHeadlessAppTakesEachAnswerOnAFixedFrameWhateverTheServerTakes) {
    http::Options shortWait;
    shortWait.timeout = 0.3;
    struct Case {
        std::string path;
        http::Options options;
        ResultKind kind;
        int64_t frames;  // after the request
    };
    // The 400 ms answer and the timeout take the same two frames as the immediate one; two
    // redirects add two, giving four.
    const Case cases[] = {
        {"/ok", {}, ResultKind::Ok, 2},
        {"/slow?ms=400", {}, ResultKind::Ok, 2},
        {"/stall", shortWait, ResultKind::Timeout, 2},
        {"/hop?n=2", {}, ResultKind::Ok, 4},
    };
    testsupport::TempApp app;
    app.runFrames(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const int64_t asked = Time::frame();
        std::optional<Outcome> first, chained;
        http::get(server.url(c.path), c.options, [&](const HttpResult& r) {
            first = Outcome{asked, Time::frame(), r};
            // Captured by value below, because this local is gone by the time the inner callback
            // runs.
            const int64_t again = Time::frame();
            http::get(server.url(c.path), c.options, [&, again](const HttpResult& r2) {
                chained = Outcome{again, Time::frame(), r2};
            });
        });
        // The longest case needs eight steps, four for each of its two requests, so twenty leaves
        // room and still ends the loop if an answer never comes.
        for (int i = 0; i < 20 && !chained; ++i) app.step();
        ASSERT_TRUE(first && chained);
        // Each request is measured from its own asking frame: for /ok asked on frame 10, the first
        // answer comes on 12 and the chained one on 14.
        for (const Outcome* o : {&*first, &*chained}) {
            EXPECT_EQ(o->result.kind, c.kind);
            EXPECT_EQ(o->frame - o->askedFrame, c.frames);
        }
    }
}

}  // namespace
