#pragma once
// An in-memory transport for frame-exact tests: http::setTransport(std::make_shared<FakeTransport>()).
// Answers are scripted per URL; a URL with no script of its own matches its script without the
// query (the game adds "?t=<seconds>" to every address), and else gets the fallback (refused).
// Time-outs count the unscaled clock: a 0.5-s time-out started in frame k fires in frame k+30 at
// 60 fps. An answer due in the same poll as the time-out wins.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/http/FakeReply.h"
#include "platform/http/Transport.h"

namespace platform::http {

class FakeTransport final : public Transport {
public:
    // Every request to `url` gets `reply`.
    void on(std::string url, FakeReply reply);
    // The next request to `url` gets `reply`; queued ones are used before on().
    void once(std::string url, FakeReply reply);
    void setFallback(FakeReply reply) { fallback_ = std::move(reply); }

    // Every URL asked for, in order.
    const std::vector<std::string>& requests() const { return requests_; }

    void start(RequestId id, const TransferRequest& req, Done done) override;
    void cancel(RequestId id) override;
    void poll() override;
    size_t inFlight() const override { return flights_.size(); }

private:
    struct Flight {
        FakeReply reply;
        int64_t frame = 0;
        double startTime = 0;
        double timeout = 0;
        Done done;
    };
    const FakeReply& pick(const std::string& url);

    std::map<std::string, FakeReply> always_;
    std::map<std::string, std::deque<FakeReply>> queued_;
    FakeReply fallback_ = FakeReply::refusedConnection();
    FakeReply picked_;
    std::vector<std::string> requests_;
    std::map<RequestId, Flight> flights_;
};

}  // namespace platform::http
