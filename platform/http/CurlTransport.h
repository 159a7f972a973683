#pragma once
// The real transport: one libcurl multi handle, advanced by poll() without blocking.
#include <map>
#include <memory>

#include "platform/http/Transport.h"

namespace platform::http {

class CurlTransport final : public Transport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void start(RequestId id, const TransferRequest& req, Done done) override;
    void cancel(RequestId id) override;
    void poll() override;
    size_t inFlight() const override { return transfers_.size(); }
    void wait(int maxMs) override;
    void settle() override;

    struct Transfer;  // one easy handle and its body

private:
    // Points the transfer at a redirect's target and queues it again; false when it cannot.
    bool Restart(Transfer& t, const char* location);

    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform::http
