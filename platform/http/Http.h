#pragma once
// HTTP GET for the game: libcurl's multi interface, polled once per frame in the Begin phase, no
// threads. TLS peers are verified; http and https only; up to 5 redirects are followed and the
// result is the final response. A redirect target is held to the rule of a configured address
// (AddressRule.h); any other target fails the request as Network without contacting it.
//
// Timing: the result is delivered through the main-thread queue on a frame later than the
// request, even when the request fails at once. A headless App waits for real transfers between
// frames (engine/core/OutsideWork.h): a request made in frame k is then always delivered in
// frame k + 2 (one more frame per redirect), whenever the answer came. Cancelling (Request::cancel, or the
// end of Options::lifetime) aborts the transfer, and no callback follows.
#include <functional>
#include <memory>
#include <string>

#include "engine/task/Promise.h"
#include "platform/http/HttpResult.h"
#include "platform/http/Options.h"
#include "platform/http/Request.h"
#include "platform/http/Transport.h"

namespace platform::http {

using Callback = std::function<void(const HttpResult&)>;

Request get(std::string url, const Options& options, Callback done);
// The same request as a future for `co_await`. Cancel it through Options::lifetime; a cancelled
// request's future never becomes ready (an awaiting task bound to that lifetime is gone anyway).
engine::Future<HttpResult> get(std::string url, const Options& options = {});

// Replaces the transport (nullptr: back to libcurl). Requests in flight on the old transport are
// dropped without callbacks, so a test starts afresh.
void setTransport(std::shared_ptr<Transport> transport);
// Requests started and not yet delivered or cancelled.
size_t pendingRequests();
// For loops that step frames faster than real time (tests, tools): blocks until a transfer may
// progress or `maxMs` passes. Returns at once when nothing is in flight.
void waitForActivity(int maxMs);

}  // namespace platform::http
