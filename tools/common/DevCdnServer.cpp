#include "tools/common/DevCdnServer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

}  // namespace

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
    : settings_(std::move(settings)), server_(std::make_unique<httplib::Server>()) {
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
    server_->set_read_timeout(idle, 0);     // a request that stalls half-way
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
            res.set_content(std::move(content.body), ContentType(content.file).c_str());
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
