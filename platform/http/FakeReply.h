#pragma once
// One scripted answer of the FakeTransport.
#include <string>

namespace platform::http {

struct FakeReply {
    int status = 200;
    std::string body;
    // The answer comes in the first poll at least this many frames after the request (never in
    // the request's own frame) and once this much unscaled time has passed.
    int latencyFrames = 0;
    double latencySeconds = 0;
    // Never answers: only the time-out or a cancel ends the request.
    bool never = false;
    // Connection refused: a Network failure on the first poll.
    bool refused = false;

    static FakeReply ok(std::string body) { return FakeReply{200, std::move(body)}; }
    static FakeReply withStatus(int status, std::string body = {}) {
        return FakeReply{status, std::move(body)};
    }
    static FakeReply refusedConnection() {
        FakeReply r;
        r.refused = true;
        return r;
    }
    static FakeReply silent() {
        FakeReply r;
        r.never = true;
        return r;
    }
};

}  // namespace platform::http
