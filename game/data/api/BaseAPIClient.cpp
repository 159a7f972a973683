/*
 * Runs one HTTP request as a coroutine and turns its outcome into a hook call followed by the
 * caller's callback. Get awaits the transfer and passes the result to Finish, which asks the
 * virtual ValidateResponse for a verdict and records the failure state; Post takes the failure
 * path without a transfer. The retry variants loop over these two with an empty failure callback,
 * so the caller hears of failure once while the hooks run on each attempt. The failure state
 * belongs to the client, so requests on one client must not overlap.
 */
#include "game/data/api/BaseAPIClient.h"

#include "engine/core/Log.h"
#include "game/base/constants/GlobalParameter.h"
#include "game/base/util/QFUtil.h"
#include "platform/http/Http.h"

// The url and callbacks are taken by value so that the coroutine frame owns them while it is
// suspended; a reference could dangle before the response arrives.
engine::Task<void> BaseAPIClient::Get(std::string url, SuccessCallback onSuccess, FailCallback onFail) {
    platform::http::Options options;
    options.timeout = GlobalParameter::TimeOutSeconds;
    options.timeout = _timeout();  // the client's own time-out is the one in force
    // Temporaries are kept out of the awaited expressions: destroying a coroutine at a
    // suspension point with live temporaries is mishandled by some compilers.
    engine::Future<platform::http::HttpResult> response =
        platform::http::get(QFUtil::GetTimeStampUrl(url), options);
    platform::http::HttpResult result = co_await response;
    Finish(std::move(result), onSuccess, onFail);
}

engine::Task<void> BaseAPIClient::Post(std::string url, Form form, SuccessCallback onSuccess,
                                       FailCallback onFail) {
    (void)form;
    (void)onSuccess;
    // Set before OnError, because an override may read it there, as MasterAPIClient::OnError does
    // through LastFailure().
    lastFailure_ = "was not sent: POST is not available";
    lastUnreachable_ = false;
    // Cuts the query or fragment from the logged address; with neither present, find_first_of
    // gives npos and substr keeps the whole url.
    engine::log::warn("http: POST is not available; " + url.substr(0, url.find_first_of("?#")) + " not sent");
    OnError("");
    if (onFail) onFail();
    co_return;
}

bool BaseAPIClient::ValidateResponse(const platform::http::HttpResult& request) const {
    return request.kind == platform::http::ResultKind::Ok && request.status == 200 && !request.body.empty();
}

namespace {

std::string FailureText(const platform::http::HttpResult& r) {
    using platform::http::ResultKind;
    const std::string detail = r.detail.empty() ? std::string() : " (" + r.detail + ")";
    switch (r.kind) {
        case ResultKind::Network:
            return "could not be reached" + detail;
        case ResultKind::Timeout:
            return "did not answer in time" + detail;
        case ResultKind::Cancelled:
            return "was cancelled";
        case ResultKind::Http:
        case ResultKind::Ok:
            break;
    }
    // Http and Ok results both arrive here, so the status is tested first: a 404 is reported by
    // its number even when its body is empty.
    if (r.status != 200) return "was answered with HTTP " + std::to_string(r.status) + " instead of 200";
    return "was answered with an empty body";
}

}  // namespace

void BaseAPIClient::Finish(platform::http::HttpResult result, const SuccessCallback& onSuccess,
                           const FailCallback& onFail) {
    // Cleared before validation so that a success leaves no text from an earlier failure.
    lastFailure_.clear();
    lastUnreachable_ = false;
    if (!ValidateResponse(result)) {
        lastFailure_ = FailureText(result);
        // Cancelled and Http results leave this false, since neither means that the server gave no
        // answer.
        lastUnreachable_ = result.kind == platform::http::ResultKind::Network ||
                           result.kind == platform::http::ResultKind::Timeout;
        OnError("");
        if (onFail) onFail();
        return;
    }
    // The handler lives only for this call, so a hook or callback that needs the body later must
    // copy it, as the retry lambdas do.
    const DownloadHandler handler{std::move(result.body)};
    OnSuccess(handler);
    if (onSuccess) onSuccess(handler);
}

engine::Task<void> BaseAPIClient::GetWithRetry(std::string url, TextCallback onSuccess, FailCallback onFail) {
    std::string text;
    // The limit counts attempts in total: 3 gives n = 0, 1, 2. A limit of zero or less sends
    // nothing and goes straight to onFail.
    for (int n = 0; n < MAX_RETRY_COUNT(); ++n) {
        bool ok = false;
        // The lambda refers to ok and text in this coroutine's frame, so the request has to be
        // awaited before the loop body ends.
        engine::Task<void> request = Get(url,
                                         [&](const DownloadHandler& h) {
                                             ok = true;
                                             text = h.text();
                                         },
                                         {});
        co_await request;
        if (ok) {
            if (onSuccess) onSuccess(text);
            co_return;
        }
    }
    if (onFail) onFail();
}

engine::Task<void> BaseAPIClient::PostWithRetry(std::string url, Form form, TextCallback onSuccess,
                                                FailCallback onFail) {
    std::string text;
    for (int n = 0; n < MAX_RETRY_COUNT(); ++n) {
        bool ok = false;
        // The form is copied for each attempt, because Post takes it by value and a moved form
        // would be empty on the next round.
        engine::Task<void> request = Post(url, form,
                                          [&](const DownloadHandler& h) {
                                              ok = true;
                                              text = h.text();
                                          },
                                          {});
        co_await request;
        if (ok) {
            if (onSuccess) onSuccess(text);
            co_return;
        }
    }
    if (onFail) onFail();
}
