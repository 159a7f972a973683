#include "tools/common/DevCdnServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace tools {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kGeoPath = "/api/gkeae";

bool IsPlainSegment(std::string_view s) {
    if (s.empty() || s == "." || s == "..") return false;
    for (const char c : s) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// True when p lies strictly inside dir (both canonical).
bool IsInside(const fs::path& p, const fs::path& dir) {
    auto pi = p.begin();
    for (auto di = dir.begin(); di != dir.end(); ++di, ++pi) {
        if (di->empty()) continue;  // a trailing separator of dir
        if (pi == p.end() || *pi != *di) return false;
    }
    return pi != p.end();
}

std::string ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".zip") return "application/zip";
    if (ext == ".json") return "application/json";
    return "application/octet-stream";
}

using Clock = std::chrono::steady_clock;

int MsUntil(Clock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
    return ms <= 0 ? 0 : static_cast<int>(std::min<long long>(ms, 60'000));
}

// The connection as httplib reads and writes it, with one deadline for all of a request's
// reads instead of a time-out per read.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(socket_t fd, std::chrono::milliseconds writeTimeout)
        : fd_(fd), writeTimeout_(writeTimeout) {}

    void setDeadline(Clock::time_point deadline) { deadline_ = deadline; }

    // Waits for the next request's first byte: false when the connection stays idle for
    // `idle`, closes, or the server stops meanwhile.
    bool waitForRequest(std::chrono::seconds idle, const std::atomic<socket_t>& serverSocket) {
        if (pos_ < len_) return true;
        const Clock::time_point until = Clock::now() + idle;
        while (serverSocket != INVALID_SOCKET) {
            const int ready = Wait(POLLIN, std::min(MsUntil(until), 50));
            if (ready != 0) return ready > 0;
            if (Clock::now() >= until) return false;
        }
        return false;
    }

    bool is_readable() const override { return pos_ < len_ || Wait(POLLIN, MsUntil(deadline_)) > 0; }
    bool is_writable() const override { return Wait(POLLOUT, static_cast<int>(writeTimeout_.count())) > 0; }

    ssize_t read(char* ptr, size_t size) override {
        if (pos_ == len_) {
            if (Wait(POLLIN, MsUntil(deadline_)) <= 0) return -1;  // the request's time is up
            ssize_t n = 0;
            do n = ::recv(fd_, buffer_, sizeof buffer_, 0);
            while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            pos_ = 0;
            len_ = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, len_ - pos_);
        std::copy_n(buffer_ + pos_, n, ptr);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n = 0;
        do n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(&getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(&getsockname, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    // poll's answer: > 0 ready (or closed), 0 timed out, < 0 failed.
    int Wait(short events, int ms) const {
        pollfd p{fd_, events, 0};
        int ready = 0;
        do ready = ::poll(&p, 1, ms);
        while (ready < 0 && errno == EINTR);
        return ready;
    }
    void Address(int (*query)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        if (query(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (a.ss_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(&a);
            inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
            port = ntohs(in->sin_port);
        } else if (a.ss_family == AF_INET6) {
            const auto* in = reinterpret_cast<const sockaddr_in6*>(&a);
            inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
            port = ntohs(in->sin6_port);
        }
        ip = text;
    }

    socket_t fd_;
    std::chrono::milliseconds writeTimeout_;
    Clock::time_point deadline_ = Clock::now();
    char buffer_[4096];
    size_t pos_ = 0;
    size_t len_ = 0;
};

// httplib's own connection loop reads with a time-out per read, so a client sending a byte now
// and then would hold its worker for ever; this one gives each request a deadline.
class DeadlineServer : public httplib::Server {
public:
    explicit DeadlineServer(std::chrono::seconds requestTimeout) : requestTimeout_(requestTimeout) {}

private:
    bool process_and_close_socket(socket_t sock) override {
        DeadlineStream stream(sock, std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::seconds(write_timeout_sec_) +
                                        std::chrono::microseconds(write_timeout_usec_)));
        bool ok = false;
        for (size_t left = keep_alive_max_count_; left > 0; --left) {
            if (!stream.waitForRequest(std::chrono::seconds(keep_alive_timeout_sec_), svr_sock_)) break;
            stream.setDeadline(Clock::now() + requestTimeout_);
            bool closed = false;
            // The handler answers ranges itself (SatisfiableRanges); httplib's own would serve
            // overlapping ones as often as asked.
            ok =
                process_request(stream, left == 1, closed, [](httplib::Request& req) { req.ranges.clear(); });
            if (!ok || closed) break;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    std::chrono::seconds requestTimeout_;
};

std::optional<size_t> ParseSize(std::string_view digits) {
    size_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string ContentRange(const ByteRange& r, size_t size) {
    return "bytes " + std::to_string(r.first) + "-" + std::to_string(r.last) + "/" + std::to_string(size);
}

// The parts of `body` the Range header asks for: one part as it is, several as
// multipart/byteranges.
void AnswerRanges(const std::string& header, std::string body, const std::string& type,
                  httplib::Response& res) {
    const std::optional<std::vector<ByteRange>> ranges = SatisfiableRanges(header, body.size());
    if (!ranges || ranges->empty()) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(body.size()));
        res.set_content("range not satisfiable\n", "text/plain");
        return;
    }
    res.status = 206;
    if (ranges->size() == 1) {
        const ByteRange& r = ranges->front();
        res.set_header("Content-Range", ContentRange(r, body.size()));
        res.set_content(body.substr(r.first, r.last - r.first + 1), type.c_str());
        return;
    }
    std::mt19937_64 random(std::random_device{}());
    char boundary[17];
    std::snprintf(boundary, sizeof boundary, "%016llx", static_cast<unsigned long long>(random()));
    std::string out;
    for (const ByteRange& r : *ranges) {
        out += std::string("--") + boundary + "\r\nContent-Type: " + type +
               "\r\nContent-Range: " + ContentRange(r, body.size()) + "\r\n\r\n";
        out.append(body, r.first, r.last - r.first + 1);
        out += "\r\n";
    }
    out += std::string("--") + boundary + "--\r\n";
    res.set_content(std::move(out), (std::string("multipart/byteranges; boundary=") + boundary).c_str());
}

}  // namespace

std::optional<std::vector<ByteRange>> SatisfiableRanges(std::string_view header, size_t size) {
    constexpr std::string_view unit = "bytes=";
    if (!header.starts_with(unit)) return std::nullopt;
    std::vector<ByteRange> ranges;
    size_t parts = 0;
    for (std::string_view rest = header.substr(unit.size());;) {
        const size_t comma = rest.find(',');
        const std::string_view part = Trimmed(rest.substr(0, comma));
        if (!part.empty()) {  // empty elements of the list are allowed and mean nothing
            ++parts;
            const size_t dash = part.find('-');
            if (dash == std::string_view::npos) return std::nullopt;
            const std::string_view from = part.substr(0, dash);
            const std::string_view to = part.substr(dash + 1);
            if (from.empty()) {  // the last N bytes
                const std::optional<size_t> n = ParseSize(to);
                if (!n) return std::nullopt;
                if (*n > 0 && size > 0) ranges.push_back({size - std::min(*n, size), size - 1});
            } else {
                const std::optional<size_t> first = ParseSize(from);
                const std::optional<size_t> last =
                    to.empty() ? std::optional<size_t>(SIZE_MAX) : ParseSize(to);
                if (!first || !last || *last < *first) return std::nullopt;
                if (*first < size) ranges.push_back({*first, std::min(*last, size - 1)});
            }
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts == 0) return std::nullopt;
    std::sort(ranges.begin(), ranges.end(),
              [](const ByteRange& a, const ByteRange& b) { return a.first < b.first; });
    std::vector<ByteRange> merged;
    for (const ByteRange& r : ranges) {
        if (!merged.empty() && r.first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, r.last);
        else
            merged.push_back(r);
    }
    return merged;
}

ContentFile OpenContentPath(const fs::path& root, std::string_view urlPath) {
    ContentFile out;
    if (urlPath.empty() || urlPath.front() != '/') return out;
    // "/dir/" asks for a folder, which is never served; an empty segment elsewhere is refused.
    std::string_view rest = urlPath.substr(1);
    const bool folder = !rest.empty() && rest.back() == '/';
    if (folder) rest.remove_suffix(1);
    if (rest.empty()) {
        out.check = PathCheck::NotFound;
        return out;
    }
    fs::path relative;
    for (size_t start = 0;;) {
        const size_t slash = rest.find('/', start);
        const std::string_view seg =
            rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!IsPlainSegment(seg)) return out;
        relative /= std::string(seg);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (folder) {
        out.check = PathCheck::NotFound;
        return out;
    }
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) {
        out.check = PathCheck::NotFound;
        return out;
    }
    // Open first, then check what was opened: a check of the path before the open could be
    // undone by a link swapped in between. O_NONBLOCK keeps a FIFO from stalling the open.
    const fs::path candidate = base / relative;
    const int fd = ::open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        out.check = PathCheck::NotFound;
        return out;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    if (ec || !IsInside(opened, base)) return out;  // a link leading out of the root
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.check = PathCheck::NotFound;
        return out;
    }
    std::string body;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.check = PathCheck::NotFound;
            return out;
        }
        if (n == 0) break;
        body.append(buf, static_cast<size_t>(n));
    }
    out.check = PathCheck::Ok;
    out.file = opened;
    out.body = std::move(body);
    return out;
}

std::string GeoAnswer(const std::string& country, const std::string& region) {
    return nlohmann::json{{"c", country}, {"r", region}}.dump(-1, ' ', false,
                                                              nlohmann::json::error_handler_t::replace);
}

DevCdnServer::DevCdnServer(Settings settings)
    : settings_(std::move(settings)),
      server_(std::make_unique<DeadlineServer>(
          std::chrono::seconds(std::max(settings_.requestTimeoutSeconds, 1)))) {
    // httplib's default also sets SO_REUSEPORT, which would let a second server share the port
    // silently; a taken port must fail instead.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Without it a kept-alive connection stalls ~40 ms per reply (Nagle against delayed ACKs).
    server_->set_tcp_nodelay(true);
    // Every connection holds a worker while it is open: enough workers that idle or slow clients
    // cannot starve the others, and idle ones are dropped after the idle time-out.
    const size_t workers = settings_.workers;
    server_->new_task_queue = [workers] { return std::make_unique<httplib::ThreadPool>(workers).release(); };
    const time_t idle = settings_.idleTimeoutSeconds > 0 ? settings_.idleTimeoutSeconds : 1;
    server_->set_keep_alive_timeout(idle);  // no request yet, or none since the last answer
    server_->set_write_timeout(idle, 0);    // a client that stops reading
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        // The geo root may be configured with or without its trailing "/".
        std::string_view path = req.path;
        while (path.size() > 1 && path[0] == '/' && path[1] == '/') path.remove_prefix(1);
        if (path == kGeoPath) {
            res.set_content(GeoAnswer(settings_.country, settings_.region), "application/json");
            return;
        }
        ContentFile content = OpenContentPath(settings_.root, req.path);
        if (content.check == PathCheck::Refused) {
            res.status = 403;
            res.set_content("forbidden\n", "text/plain");
            return;
        }
        if (content.check == PathCheck::Ok) {
            const std::string type = ContentType(content.file);
            if (req.has_header("Range"))
                AnswerRanges(req.get_header_value("Range"), std::move(content.body), type, res);
            else
                res.set_content(std::move(content.body), type.c_str());
            return;
        }
        res.status = 404;
        res.set_content("not found\n", "text/plain");
    });
    if (settings_.logRequests) {
        server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            // The target comes from the client: no control characters reach the terminal.
            std::string target = req.target;
            for (char& c : target)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
            std::fprintf(stderr, "devcdn: %s %s -> %d\n", req.method.c_str(), target.c_str(), res.status);
        });
    }
}

DevCdnServer::~DevCdnServer() {
    Stop();
}

std::optional<int> DevCdnServer::Bind(int port) {
    if (bound_ || port < 0 || port > 65535) return std::nullopt;
    int bound = -1;
    if (port == 0) {
        bound = server_->bind_to_any_port("127.0.0.1");
    } else if (server_->bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    if (bound <= 0) return std::nullopt;
    bound_ = true;
    return bound;
}

bool DevCdnServer::Run() {
    if (!bound_) return false;
    runEntered_ = true;
    bool ok = true;
    if (!stopRequested_) ok = server_->listen_after_bind();
    runDone_ = true;
    return ok;
}

void DevCdnServer::Stop() {
    stopRequested_ = true;
    if (!runEntered_) return;
    // Run may not have started listening yet; stopping before that would be lost.
    while (!runDone_ && !server_->is_running()) std::this_thread::yield();
    server_->stop();
}

}  // namespace tools
