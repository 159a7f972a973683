#pragma once
// The client of one master file: GET it, open the body as a zip archive, take the first entry
// (it must lie at the archive's root), read it as UTF-8, restore the text by combining each
// UTF-16 code unit with the 8-bit mask, parse it as JSON and hand on its "gameMaster" object
// (an empty object when the file has none).
//
// Exactly one of onSuccess(node) and onFail() follows each Get, once. Besides the request
// failures of BaseAPIClient, these fail: an address that is no master-file address
// (URL::IsMasterFileUrl), no mask configured, a body that is no zip archive, a first entry in
// a folder, an entry over 8 MiB, a text that is no JSON object, nests deeper than 64 levels or
// would build a tree over kMaxTreeBytes, and a table with a data row shorter than its header.
// Nothing reaches onSuccess from a file that failed.
//
// A client serves one file: make it, run one Get to its end, drop it. Fetcher() does that for
// every address the database model asks for.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/task/Task.h"
#include "game/data/api/BaseAPIClient.h"
#include "game/data/model/MasterFetcher.h"

class MasterAPIClient : public BaseAPIClient {
public:
    using NodeCallback = std::function<void(nlohmann::json&&)>;

    // A master file's entry larger than this is refused before it is read whole or parsed: the
    // tree built from a text can be many times its size.
    static constexpr std::uint64_t kMaxEntryBytes = std::uint64_t{8} << 20;
    // An entry whose tree would take more than this is refused while it is parsed, so a small
    // entry of many tiny values cannot cost hundreds of megabytes (the shipped master's takes
    // well under 1 MiB).
    static constexpr size_t kMaxTreeBytes = size_t{32} << 20;

    // mask: the value the master files were scrambled with; nullopt when it is not configured.
    explicit MasterAPIClient(std::optional<std::uint8_t> mask) : mask_(mask) {}

    NodeCallback _onSuccess;
    FailCallback _onFail;

    engine::Task<void> Get(std::string url, NodeCallback onSuccess, FailCallback onFail);

    // The restored text of the archive's first entry; nullopt when the bytes are no zip archive,
    // the first entry cannot be read or lies in a folder, or no mask is configured.
    std::optional<std::string> GetUnzipData(const std::string& bytes) const;
    // The uncompressed bytes of the first entry, looked up again by its name.
    static std::optional<std::string> ExtractEntryFromBuffer(const std::string& zipBytes);
    // Each UTF-16 code unit of the UTF-8 text combined with mask; its own inverse. Invalid UTF-8
    // sequences read as U+FFFD.
    static std::string ApplyMask(std::string_view text, std::uint8_t mask);

    // Why the last Get failed, for a person: the request's failure or what was wrong with the
    // file; empty after a success.
    const std::string& Problem() const { return problem_; }

    // Fetches with a new client per file; resolves with the "gameMaster" node or why not.
    static MasterFetcher Fetcher(std::optional<std::uint8_t> mask);

protected:
    void OnSuccess(const DownloadHandler& handler) override;
    void OnError(std::string_view msg) override;

private:
    void Fail(std::string_view why);

    std::optional<std::uint8_t> mask_;
    std::string address_;  // without its query, for log lines
    std::string problem_;
};
