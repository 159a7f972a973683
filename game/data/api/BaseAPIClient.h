#pragma once
// A client of the game's HTTP services: one request at a time, a strict success test and two
// hooks that subclasses fill.
//
//   Get   GET of url + "?t=<game-clock seconds>" (or "&t=" when url already has a query)
//   Post  form POST of the unchanged url
//
// A response is valid when the transfer ended without a network or HTTP error, its status is
// exactly 200 and its body is not empty. Then OnSuccess(handler) runs, then onSuccess(handler);
// otherwise OnError("") runs, then onFail(). Exactly one of the pair follows each request, once.
//
// The request operations are step sequences that use the client: keep it alive until they end.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/task/Task.h"
#include "game/data/api/DownloadHandler.h"
#include "platform/http/HttpResult.h"

class BaseAPIClient {
public:
    using SuccessCallback = std::function<void(const DownloadHandler&)>;
    using TextCallback = std::function<void(const std::string&)>;
    using FailCallback = std::function<void()>;
    using Form = std::vector<std::pair<std::string, std::string>>;

    virtual ~BaseAPIClient() = default;

    // Seconds a request may take.
    virtual int _timeout() const { return 30; }
    engine::Task<void> Get(std::string url, SuccessCallback onSuccess, FailCallback onFail);
    // The HTTP layer offers GET only: a POST fails, through the usual failure path.
    engine::Task<void> Post(std::string url, Form form, SuccessCallback onSuccess, FailCallback onFail);
    virtual bool ValidateResponse(const platform::http::HttpResult& request) const;
    virtual int MAX_RETRY_COUNT() const { return 3; }

    // Why the last request failed, for a person ("was answered with HTTP 404", "could not be
    // reached (...)"); empty after a success.
    const std::string& LastFailure() const { return lastFailure_; }
    // True when that failure was no answer at all: a network failure or a time-out.
    bool LastFailureUnreachable() const { return lastUnreachable_; }

    // Up to MAX_RETRY_COUNT attempts, one after the other; onSuccess receives the body text of
    // the first valid response, onFail runs once after the last failed attempt.
    engine::Task<void> GetWithRetry(std::string url, TextCallback onSuccess, FailCallback onFail);
    engine::Task<void> PostWithRetry(std::string url, Form form, TextCallback onSuccess, FailCallback onFail);

protected:
    virtual void OnSuccess(const DownloadHandler& handler) { (void)handler; }
    virtual void OnError(std::string_view msg) { (void)msg; }

    // The end of one request: the hooks and the caller's callbacks.
    void Finish(platform::http::HttpResult result, const SuccessCallback& onSuccess,
                const FailCallback& onFail);

private:
    std::string lastFailure_;
    bool lastUnreachable_ = false;
};
