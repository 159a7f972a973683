#pragma once
// Where requests go: libcurl by default, an in-memory FakeTransport in tests. The HTTP core owns
// delivery timing; a transport only has to report each transfer's end once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/http/HttpResult.h"

namespace platform::http {

using RequestId = uint64_t;

struct TransferRequest {
    std::string url;
    double timeoutSeconds = 10;
    size_t maxBodyBytes = 0;
};

class Transport {
public:
    using Done = std::function<void(HttpResult)>;
    virtual ~Transport() = default;

    // Begins a transfer. `done` runs exactly once (inside start() or a later poll()) unless
    // cancel(id) comes first; after cancel it never runs.
    virtual void start(RequestId id, const TransferRequest& req, Done done) = 0;
    virtual void cancel(RequestId id) = 0;
    // Advances every transfer without blocking; called once per frame.
    virtual void poll() = 0;
    virtual size_t inFlight() const = 0;
    // Blocks until a transfer may progress or `maxMs` passes; returns at once with nothing in flight.
    virtual void wait(int maxMs) { (void)maxMs; }
    // Lets the transfers that run outside the frame loop (on the network) go on, blocking, until
    // none of them is still running; each is bounded by its own time-out. The next poll() still
    // reports them. Nothing to do for a transport whose timing counts frames (FakeTransport).
    virtual void settle() {}
};

}  // namespace platform::http
