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
// (or a client that stalls mid-request) is closed, so idle clients cannot starve the others.
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

class DevCdnServer {
public:
    struct Settings {
        std::filesystem::path root;
        std::string country;
        std::string region;
        bool logRequests = false;
        size_t workers = 128;
        int idleTimeoutSeconds = 5;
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
