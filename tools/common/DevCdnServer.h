#pragma once
// The local stand-in for the content network and the geo service, on 127.0.0.1 only.
//
// GET /api/gkeae        -> {"c": COUNTRY, "r": REGION}
// GET /PATH[?query]     -> the file ROOT/PATH (the query, such as the game's "t=", is ignored)
// Paths are served only when every segment is a plain name ([A-Za-z0-9._-], not "." or "..")
// and the file, symlinks resolved, lies inside ROOT; anything else is refused with 403, and a
// path that names no regular file gets 404. The file is opened once and what was opened is
// checked, so a link swapped in after a check cannot lead out of ROOT.
//
// Each open connection holds one of `workers` threads; a connection idle for idleTimeoutSeconds
// is closed, and so is one whose request has not arrived whole requestTimeoutSeconds after its
// first byte, so neither idle nor dripping clients can starve the others.
//
// A Range request is answered with the parts of the file it asks for, merged where they overlap
// or touch and cut at the file's end; parts that start past the end are dropped, and 416 follows
// when none is left, so an answer is never larger than the file and its part headers.
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
}

namespace tools {

enum class PathCheck { Ok, Refused, NotFound };

struct ContentFile {
    PathCheck check = PathCheck::Refused;
    std::filesystem::path file;  // set when check is Ok: the real path of what was read
    std::string body;            // set when check is Ok
};

// The file a request path (already without its query) names under root, read whole.
ContentFile OpenContentPath(const std::filesystem::path& root, std::string_view urlPath);

struct ByteRange {
    size_t first = 0;
    size_t last = 0;  // inclusive
};

// The parts a Range header ("bytes=0-99,200-") asks of `size` bytes, sorted and merged as the
// server answers them; empty when none can be served; nullopt when the header is malformed.
std::optional<std::vector<ByteRange>> SatisfiableRanges(std::string_view header, size_t size);

class DevCdnServer {
public:
    struct Settings {
        std::filesystem::path root;
        std::string country;
        std::string region;
        bool logRequests = false;
        size_t workers = 128;
        int idleTimeoutSeconds = 5;
        int requestTimeoutSeconds = 5;
    };

    explicit DevCdnServer(Settings settings);
    ~DevCdnServer();
    DevCdnServer(const DevCdnServer&) = delete;
    DevCdnServer& operator=(const DevCdnServer&) = delete;

    // Binds 127.0.0.1:port (0: any free port). Returns the bound port, or nullopt.
    std::optional<int> Bind(int port);
    // Serves until Stop; false when nothing was bound or the server failed.
    bool Run();
    // Safe from any thread.
    void Stop();

private:
    Settings settings_;
    std::unique_ptr<httplib::Server> server_;
    bool bound_ = false;
    std::atomic<bool> runEntered_{false};
    std::atomic<bool> runDone_{false};
    std::atomic<bool> stopRequested_{false};
};

// The geo answer's body.
std::string GeoAnswer(const std::string& country, const std::string& region);

}  // namespace tools
