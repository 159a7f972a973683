#include "platform/http/Http.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideWork.h"
#include "engine/core/Time.h"
#include "platform/http/CurlTransport.h"

namespace platform::http {
namespace {

using engine::Time;

struct Pending {
    Callback done;
    engine::Lifetime lifetime;
    uint64_t onEndId = 0;
    int64_t frame = 0;
    // The first frame that may deliver it: a failure inside the request itself comes in the next
    // frame; anything a poll found comes no sooner than if the first poll had been the next
    // frame's, also for a request made before this frame's poll, so a transfer that happens to end
    // within that poll is not one frame early.
    int64_t earliest = 0;
    std::string url;
};

struct Core {
    std::shared_ptr<Transport> transport;
    std::unordered_map<RequestId, Pending> pending;
    RequestId nextId = 1;
    engine::HookId hook = 0;
    // Bumped whenever the transport is replaced, so completions of the old one are dropped.
    uint64_t epoch = 0;

    Transport& ensureTransport() {
        if (!transport) transport = std::make_shared<CurlTransport>();
        return *transport;
    }
};

Core& core() {
    static Core c;
    return c;
}

std::string_view withoutQuery(std::string_view url) {
    return url.substr(0, url.find_first_of("?#"));
}

// One line per finished request (the query, which carries the clock, left out): a failure as a
// warning, an answer at debug level.
void logResult(std::string_view url, const HttpResult& r) {
    std::string line = "http: GET ";
    line += withoutQuery(url);
    line += " -> ";
    line += resultKindName(r.kind);
    if (r.status != 0) {
        line += ' ';
        line += std::to_string(r.status);
    }
    if (r.ok()) {
        line += ", " + std::to_string(r.body.size()) + " bytes";
        engine::log::debug(line);
    } else {
        engine::log::warn(line);
    }
}

void ensureHook() {
    Core& c = core();
    if (c.hook != 0) return;
    c.hook = engine::addFrameHook(engine::Phase::Begin, engine::frameOrder::HttpPoll, [] {
        if (core().transport) core().transport->poll();
    });
    engine::addOutsideWork([] {
        if (core().transport) core().transport->settle();
    });
}

void forget(RequestId id) {
    Core& c = core();
    auto it = c.pending.find(id);
    if (it == c.pending.end()) return;
    // Otherwise the lifetime would keep a callback for a request that is over.
    if (it->second.onEndId != 0) it->second.lifetime.removeOnEnd(it->second.onEndId);
    c.pending.erase(it);
}

// Runs in the main-thread drain; waits for later frames until the request's earliest one.
void deliver(RequestId id, uint64_t epoch, HttpResult result) {
    Core& c = core();
    if (epoch != c.epoch) return;
    auto it = c.pending.find(id);
    if (it == c.pending.end()) return;  // cancelled meanwhile
    if (Time::frame() < it->second.earliest) {
        engine::postToMainThread(
            [id, epoch, r = std::move(result)]() mutable { deliver(id, epoch, std::move(r)); });
        return;
    }
    Callback done = std::move(it->second.done);
    logResult(it->second.url, result);
    forget(id);
    if (done) done(result);
}

}  // namespace

const char* resultKindName(ResultKind kind) {
    switch (kind) {
        case ResultKind::Ok:
            return "Ok";
        case ResultKind::Network:
            return "Network";
        case ResultKind::Http:
            return "Http";
        case ResultKind::Timeout:
            return "Timeout";
        case ResultKind::Cancelled:
            return "Cancelled";
    }
    return "?";
}

double effectiveTimeout(const Options& o) {
    // Infinity is treated like NaN, zero and negatives: the default of 10 s applies.
    return std::isfinite(o.timeout) && o.timeout > 0 ? o.timeout : kDefaultTimeoutSeconds;
}

Request get(std::string url, const Options& options, Callback done) {
    if (options.lifetime.ended()) return Request{};
    Core& c = core();
    ensureHook();
    const RequestId id = c.nextId++;
    Pending p;
    p.done = std::move(done);
    p.lifetime = options.lifetime;
    p.frame = Time::frame();
    p.url = url;
    c.pending.emplace(id, std::move(p));
    if (options.lifetime.bound()) {
        c.pending[id].onEndId = options.lifetime.onEnd([id] { Request(id).cancel(); });
    }

    TransferRequest req;
    req.url = std::move(url);
    req.timeoutSeconds = effectiveTimeout(options);
    req.maxBodyBytes = options.maxBodyBytes;
    const uint64_t epoch = c.epoch;
    auto starting = std::make_shared<bool>(true);
    c.ensureTransport().start(id, req, [id, epoch, starting](HttpResult r) {
        Core& core_ = core();
        if (auto it = core_.pending.find(id); it != core_.pending.end() && core_.epoch == epoch)
            it->second.earliest = it->second.frame + (*starting ? 1 : 2);
        engine::postToMainThread(
            [id, epoch, r = std::move(r)]() mutable { deliver(id, epoch, std::move(r)); });
    });
    *starting = false;
    return Request(id);
}

engine::Future<HttpResult> get(std::string url, const Options& options) {
    engine::Promise<HttpResult> promise;
    get(std::move(url), options, [promise](const HttpResult& r) mutable { promise.resolve(r); });
    return promise.future();
}

void Request::cancel() const {
    Core& c = core();
    // Makes a repeated cancel, or one after delivery, do nothing.
    if (c.pending.count(id_) == 0) return;
    forget(id_);
    if (c.transport) c.transport->cancel(id_);
}

bool Request::pending() const {
    return core().pending.count(id_) != 0;
}

void setTransport(std::shared_ptr<Transport> transport) {
    Core& c = core();
    // Detaches each entry without forget(), which would erase from the map during the loop.
    for (auto& [id, p] : c.pending) {
        if (p.onEndId != 0) p.lifetime.removeOnEnd(p.onEndId);
        if (c.transport) c.transport->cancel(id);
    }
    c.pending.clear();
    ++c.epoch;
    c.transport = std::move(transport);  // the old one aborts its transfers as it goes
}

// Includes results queued for delivery, which the transport no longer counts as in flight.
size_t pendingRequests() {
    return core().pending.size();
}

void waitForActivity(int maxMs) {
    if (core().transport) core().transport->wait(maxMs);
}

}  // namespace platform::http
