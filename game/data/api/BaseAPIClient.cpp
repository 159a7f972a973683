#include "game/data/api/BaseAPIClient.h"

#include "engine/core/Log.h"
#include "game/base/constants/GlobalParameter.h"
#include "game/base/util/QFUtil.h"
#include "platform/http/Http.h"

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
    engine::log::warn("http: POST is not available; " + url.substr(0, url.find_first_of("?#")) + " not sent");
    OnError("");
    if (onFail) onFail();
    co_return;
}

bool BaseAPIClient::ValidateResponse(const platform::http::HttpResult& request) const {
    return request.kind == platform::http::ResultKind::Ok && request.status == 200 && !request.body.empty();
}

void BaseAPIClient::Finish(platform::http::HttpResult result, const SuccessCallback& onSuccess,
                           const FailCallback& onFail) {
    if (!ValidateResponse(result)) {
        OnError("");
        if (onFail) onFail();
        return;
    }
    const DownloadHandler handler{std::move(result.body)};
    OnSuccess(handler);
    if (onSuccess) onSuccess(handler);
}

engine::Task<void> BaseAPIClient::GetWithRetry(std::string url, TextCallback onSuccess, FailCallback onFail) {
    std::string text;
    for (int n = 0; n < MAX_RETRY_COUNT(); ++n) {
        bool ok = false;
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
