#pragma once
// Handle to a request started with the callback form of http::get. Copies name the same request.
// Dropping the handle does not cancel; cancel() does, and then no callback runs, even when the
// result is already queued for delivery.
#include "platform/http/Transport.h"

namespace platform::http {

class Request {
public:
    Request() = default;
    explicit Request(RequestId id) : id_(id) {}

    void cancel() const;
    // True until the callback has run or the request was cancelled.
    bool pending() const;
    RequestId id() const { return id_; }

private:
    RequestId id_ = 0;
};

}  // namespace platform::http
