#pragma once
// What a GET ends with. `Ok` and `Http` both carry the final response (after redirects): `Ok` for a
// status below 400, `Http` from 400 on. `Network` means no usable response (refused, DNS, TLS,
// too many redirects, body over the size limit); `Timeout` the time-out passed first.
// `Cancelled` is never delivered: a cancelled request stays silent. It is there for callers that
// record outcomes of their own.
#include <string>

namespace platform::http {

enum class ResultKind { Ok, Network, Http, Timeout, Cancelled };

const char* resultKindName(ResultKind kind);

struct HttpResult {
    ResultKind kind = ResultKind::Network;
    int status = 0;    // 0 when no response came
    std::string body;  // the raw bytes of the body
    // Network and Timeout: what the transport said, for a person ("Could not connect to server").
    std::string detail;

    bool ok() const { return kind == ResultKind::Ok; }
};

}  // namespace platform::http
