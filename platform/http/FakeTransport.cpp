/*
 * Plays scripted replies in place of a network. start() records the URL, copies the matching reply
 * into a Flight and stamps it with the current frame and unscaled time; poll() compares the stamps
 * with the engine clock and ends due flights with an answer, a refusal or a time-out.
 */
#include "platform/http/FakeTransport.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace platform::http {

using engine::Time;

void FakeTransport::on(std::string url, FakeReply reply) {
    always_[std::move(url)] = std::move(reply);
}

void FakeTransport::once(std::string url, FakeReply reply) {
    queued_[std::move(url)].push_back(std::move(reply));
}

const FakeReply& FakeTransport::pick(const std::string& url) {
    const std::string bare = url.substr(0, url.find('?'));
    // The full URL comes before the bare one, and for each the queue before the standing reply. So
    // for "a?t=5", on("a?t=5") wins over once("a").
    for (const std::string* key : {&url, &bare}) {
        if (auto q = queued_.find(*key); q != queued_.end() && !q->second.empty()) {
            // Moved out because pop_front() destroys the original; the returned reference holds
            // until the next pick().
            picked_ = std::move(q->second.front());
            q->second.pop_front();
            return picked_;
        }
        if (auto a = always_.find(*key); a != always_.end()) return a->second;
    }
    return fallback_;
}

void FakeTransport::start(RequestId id, const TransferRequest& req, Done done) {
    requests_.push_back(req.url);
    Flight f;
    f.reply = pick(req.url);
    f.frame = Time::frame();
    f.startTime = Time::unscaledTime();
    f.timeout = req.timeoutSeconds;
    f.done = std::move(done);
    // A body exactly at the limit passes. Marking the reply refused also skips its scripted
    // latency.
    if (!f.reply.never && !f.reply.refused && f.reply.body.size() > req.maxBodyBytes) {
        f.reply.refused = true;  // the real transport aborts such a body as a Network failure
    }
    flights_[id] = std::move(f);
}

void FakeTransport::cancel(RequestId id) {
    flights_.erase(id);
}

void FakeTransport::poll() {
    // Summed frame times can fall just short of a limit, such as 30 steps of 1/60 s against 0.5 s;
    // the margin avoids finishing a frame late.
    constexpr double kEps = 1e-6;
    const int64_t frame = Time::frame();
    const double now = Time::unscaledTime();
    std::vector<std::pair<Done, HttpResult>> finished;
    for (auto it = flights_.begin(); it != flights_.end();) {
        Flight& f = it->second;
        const int64_t frames = frame - f.frame;
        const double elapsed = now - f.startTime;
        std::optional<HttpResult> result;
        if (frames >= 1) {
            const FakeReply& r = f.reply;
            const bool answered =
                !r.never && (r.refused || (frames >= r.latencyFrames && elapsed >= r.latencySeconds - kEps));
            if (answered) {
                if (r.refused)
                    result = HttpResult{ResultKind::Network, 0, {}, "connection refused"};
                else
                    result =
                        HttpResult{r.status >= 400 ? ResultKind::Http : ResultKind::Ok, r.status, r.body, {}};
            } else if (elapsed >= f.timeout - kEps) {
                result = HttpResult{ResultKind::Timeout, 0, {}, "timed out"};
            }
        }
        if (!result) {
            ++it;
            continue;
        }
        finished.emplace_back(std::move(f.done), std::move(*result));
        it = flights_.erase(it);
    }
    // Called after the loop, because a callback that starts or cancels a request changes flights_
    // while it would be iterated.
    for (auto& [done, result] : finished) done(std::move(result));
}

}  // namespace platform::http
