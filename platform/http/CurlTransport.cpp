/*
 * Runs GET requests on one libcurl multi handle, which moves only when poll() or settle() drives
 * it. start() queues an easy handle with its own Transfer, libcurl fills the body through onBody,
 * and poll() collects finished handles, follows permitted redirects and hands the result to the
 * request's callback. The request id travels inside the easy handle and leads back to the map
 * entry. settle() advances transfers and wait() only sleeps, so both leave the callbacks to a
 * later poll().
 */
#include "platform/http/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "platform/http/AddressRule.h"

namespace platform::http {

// libcurl keeps raw pointers to this object and its error buffer, so it lives on the heap behind a
// unique_ptr and must not move or die while its handle is in use. The deadline covers the whole
// chain of redirects, not one hop.
struct CurlTransport::Transfer {
    CURL* easy = nullptr;
    std::string url;
    int redirects = 0;
    std::chrono::steady_clock::time_point deadline;
    std::string body;
    size_t maxBody = 0;
    bool overflow = false;
    Done done;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* M(void* p) {
    return static_cast<CURLM*>(p);
}

// The query may carry tokens; logs name the address without it.
std::string_view withoutQuery(std::string_view url) {
    return url.substr(0, url.find_first_of("?#"));
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransport::Transfer*>(user);
    const size_t n = size * count;
    // Subtracting avoids the overflow a sum could have, and cannot wrap because the body never
    // exceeds its limit. With a limit of 100 and 90 bytes held, a chunk of 10 is taken and one of
    // 11 aborts.
    if (n > t->maxBody - t->body.size()) {
        t->overflow = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
}

// The core logs every failure once; this adds libcurl's detail for debugging.
void logDetail(std::string_view url, std::string_view why) {
    std::string line = "http: GET ";
    line += withoutQuery(url);
    line += ": ";
    line += why;
    engine::log::debug(line);
}

constexpr int kMaxRedirects = 5;

// libcurl's own reading of the target decides what is checked, so no spelling of an address
// can pass the rule as one host and be fetched from another.
bool RedirectAllowed(const char* target) {
    CURLU* u = curl_url();
    if (u == nullptr) return false;
    // Stays false unless parsing and both look-ups succeed, so an address libcurl cannot read is
    // refused. The two strings belong to libcurl and are freed on every path; curl_free accepts
    // null.
    bool ok = false;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, target, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        ok = addressAllowed(scheme, host);
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return ok;
}

long RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Never below 1, since libcurl reads a time-out of 0 as no limit at all.
    return left.count() < 1 ? 1L : static_cast<long>(left.count());
}

bool globalInit() {
    // A function-local static, so global initialisation runs once per process however many
    // transports are made.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

}  // namespace

CurlTransport::CurlTransport() {
    if (globalInit()) multi_ = curl_multi_init();
    if (multi_ == nullptr) engine::log::error("http: libcurl could not be initialised");
}

CurlTransport::~CurlTransport() {
    // Handles leave the multi handle before either is cleaned up. Requests still in flight are
    // dropped without their callback being called.
    for (auto& [id, t] : transfers_) {
        curl_multi_remove_handle(M(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(M(multi_));
}

// A failure here calls the callback before start() returns, so the caller must be ready for an
// immediate answer.
void CurlTransport::start(RequestId id, const TransferRequest& req, Done done) {
    auto fail = [&](std::string_view why) {
        logDetail(req.url, why);
        done(HttpResult{ResultKind::Network, 0, {}, std::string(why)});
    };
    if (multi_ == nullptr) return fail("libcurl unavailable");
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (t->easy == nullptr) return fail("no easy handle");
    t->url = req.url;
    t->maxBody = req.maxBodyBytes;
    // From here on the callback lives in the transfer, so the fail helper must no longer be used;
    // the set-up failure below calls t->done instead.
    t->done = std::move(done);

    CURL* e = t->easy;
    // Rounds to the nearest millisecond: 0.25 s gives 250. A result below 1 is raised to 1 for
    // libcurl further down, for the same reason as in RemainingMs.
    const auto timeoutMs = static_cast<long>(req.timeoutSeconds * 1000.0 + 0.5);
    t->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool ok = curl_easy_setopt(e, CURLOPT_URL, t->url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    // Redirects are followed here, in poll(), where each target is checked first.
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs < 1 ? 1L : timeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error) == CURLE_OK;
    // Carries the id itself in the pointer value, not an address, so nothing has to be kept alive
    // for it.
    ok = ok && curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id))) ==
                   CURLE_OK;
    if (!ok || curl_multi_add_handle(M(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        t->easy = nullptr;
        logDetail(req.url, "request could not be set up");
        t->done(HttpResult{ResultKind::Network, 0, {}, "request could not be set up"});
        return;
    }
    transfers_[id] = std::move(t);
}

// The callback is destroyed uncalled; an unknown or already finished id is ignored.
void CurlTransport::cancel(RequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(M(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers_.erase(it);
}

void CurlTransport::poll() {
    if (multi_ == nullptr || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(M(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(M(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        const auto id = static_cast<RequestId>(reinterpret_cast<uintptr_t>(priv));
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        Transfer& running = *it->second;
        const CURLcode code = msg->data.result;
        char* location = nullptr;
        long status = 0;
        if (code == CURLE_OK) {
            curl_easy_getinfo(running.easy, CURLINFO_RESPONSE_CODE, &status);
            curl_easy_getinfo(running.easy, CURLINFO_REDIRECT_URL, &location);
        }
        // A 3xx answer without a target, such as 304, is not a redirect and is delivered as an
        // ordinary result.
        const bool redirect = location != nullptr && status >= 300 && status < 400;
        std::string_view refusal;
        if (redirect) {
            // Five redirects are followed; the sixth finds the counter at 5 and is refused. A
            // successful Restart keeps the map entry, so the callback waits for the final answer.
            if (running.redirects >= kMaxRedirects)
                refusal = "too many redirects";
            else if (!RedirectAllowed(location))
                refusal = "redirect to an address that is neither https nor loopback";
            else if (Restart(running, location))
                continue;
            else
                refusal = "redirect could not be followed";
        }
        // Taken out of the map before the callback runs, so the callback can start or cancel
        // requests without touching this transfer.
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);

        HttpResult r;
        if (!refusal.empty()) {
            r.kind = ResultKind::Network;
            r.detail = refusal;
        } else if (code == CURLE_OK) {
            r.status = static_cast<int>(status);
            // An HTTP error still carries its status and body; only transport failures and refused
            // redirects leave the status unset here.
            r.kind = status >= 400 ? ResultKind::Http : ResultKind::Ok;
            r.body = std::move(t->body);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.kind = ResultKind::Timeout;
            r.detail = "timed out";
        } else {
            r.kind = ResultKind::Network;
            // Exceeding the limit reaches libcurl as a plain write error, so the flag supplies the
            // real reason.
            r.detail = t->overflow ? "body over the size limit" : curl_easy_strerror(code);
        }
        // The log gets libcurl's own account when it has one: it names hosts, ports and times.
        if (!r.detail.empty())
            logDetail(t->url, t->error[0] != '\0' && !t->overflow ? std::string_view(t->error) : r.detail);
        curl_multi_remove_handle(M(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
        t->done(std::move(r));
    }
}

bool CurlTransport::Restart(Transfer& t, const char* location) {
    std::string next = location;  // owned by the handle: copy before it is reused
    // A finished handle has to be removed and added again before the multi handle will run it
    // anew.
    curl_multi_remove_handle(M(multi_), t.easy);
    t.url = std::move(next);
    t.body.clear();
    ++t.redirects;
    bool ok = curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str()) == CURLE_OK;
    // Each hop gets only what is left: if a 10 s request spent 7 s before the redirect, the next
    // hop has about 3 s.
    ok = ok && curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, RemainingMs(t.deadline)) == CURLE_OK;
    return ok && curl_multi_add_handle(M(multi_), t.easy) == CURLM_OK;
}

void CurlTransport::settle() {
    if (multi_ == nullptr || transfers_.empty()) return;
    // libcurl ends each transfer at its own time-out; the bound only guards against a stuck handle.
    auto bound = std::chrono::steady_clock::now();
    // Waits for the latest deadline of all transfers, plus one second of slack for libcurl to
    // report its own time-outs.
    for (const auto& [id, t] : transfers_) bound = std::max(bound, t->deadline);
    bound += std::chrono::seconds(1);
    for (;;) {
        int running = 0;
        // Zero running means every transfer has ended, but the results stay queued in libcurl
        // until poll() reads them.
        if (curl_multi_perform(M(multi_), &running) != CURLM_OK || running == 0) return;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(bound - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        // Sleeps until a socket is ready or libcurl's next own time-out, whichever comes first.
        curl_multi_poll(M(multi_), nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 1000)),
                        nullptr);
    }
}

void CurlTransport::wait(int maxMs) {
    if (multi_ == nullptr || transfers_.empty() || maxMs <= 0) return;
    // Returns early on socket activity; it performs no transfer work that would complete a
    // request.
    curl_multi_poll(M(multi_), nullptr, 0, maxMs, nullptr);
}

}  // namespace platform::http
