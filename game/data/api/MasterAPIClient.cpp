#include "game/data/api/MasterAPIClient.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/task/Promise.h"
#include "game/data/api/URL.h"
#include "platform/json/Json.h"
#include "platform/zip/Archive.h"

namespace {

// Every table array (its element 0 an array of column names) must give each data row at least
// one value per column; a shorter row is a damaged file, not a row of defaults.
bool RowsMatchHeaders(const nlohmann::json& node, std::string& table) {
    if (!node.is_object()) return true;  // the master models reject it by themselves
    for (auto it = node.begin(); it != node.end(); ++it) {
        const nlohmann::json& rows = it.value();
        if (!rows.is_array() || rows.empty() || !rows[0].is_array()) continue;
        const size_t columns = rows[0].size();
        for (size_t i = 2; i < rows.size(); ++i) {
            if (rows[i].is_array() && rows[i].size() < columns) {
                table = it.key();
                return false;
            }
        }
    }
    return true;
}

// Temporaries are kept out of the awaited expressions: destroying a coroutine at a suspension
// point with live temporaries is mishandled by some compilers.
engine::Task<void> FetchOne(std::shared_ptr<MasterAPIClient> client, std::string url,
                            engine::Promise<MasterFetch> promise) {
    MasterAPIClient::NodeCallback onSuccess = [promise](nlohmann::json&& node) mutable {
        promise.resolve(MasterFetch{std::move(node), {}, false});
    };
    // The callback is the client's own member, so the client outlives every call of it.
    MasterAPIClient::FailCallback onFail = [promise, c = client.get()]() mutable {
        promise.resolve(MasterFetch{std::nullopt, c->Problem(), c->LastFailureUnreachable()});
    };
    engine::Task<void> get = client->Get(std::move(url), std::move(onSuccess), std::move(onFail));
    co_await get;
}

}  // namespace

engine::Task<void> MasterAPIClient::Get(std::string url, NodeCallback onSuccess, FailCallback onFail) {
    _onSuccess = std::move(onSuccess);
    _onFail = std::move(onFail);
    problem_.clear();
    address_ = url.substr(0, url.find_first_of("?#"));
    if (!URL::IsMasterFileUrl(url)) {
        Fail("is not a master-file address of the content network; not requested");
        co_return;
    }
    if (!mask_) {
        Fail("was not requested: no master mask is configured");
        co_return;
    }
    engine::Task<void> get = BaseAPIClient::Get(std::move(url), {}, {});
    co_await get;
}

void MasterAPIClient::OnError(std::string_view msg) {
    (void)msg;
    if (problem_.empty()) problem_ = LastFailure();
    if (_onFail) _onFail();
}

void MasterAPIClient::Fail(std::string_view why) {
    engine::log::warn("master: " + address_ + " " + std::string(why));
    problem_ = why;
    OnError("");
}

void MasterAPIClient::OnSuccess(const DownloadHandler& handler) {
    const std::optional<std::string> text = GetUnzipData(handler.data);
    if (!text) return Fail("is not a master archive (a zip archive with one entry at its root)");
    platform::json::Refusal why = platform::json::Refusal::NotJson;
    std::optional<nlohmann::json> root =
        platform::json::parse(*text, {platform::json::kMaxDepth, kMaxTreeBytes}, &why);
    if (!root && why == platform::json::Refusal::TooLarge)
        return Fail("holds more values than a master file may (over " + std::to_string(kMaxTreeBytes >> 20) +
                    " MiB once read)");
    if (!root || !root->is_object())
        return Fail(
            "restores with the configured mask to no JSON object (packed with another mask, or nested too "
            "deep)");
    nlohmann::json node = nlohmann::json::object();
    if (auto it = root->find("gameMaster"); it != root->end()) node = std::move(*it);
    std::string table;
    if (!RowsMatchHeaders(node, table)) return Fail("has a row shorter than its header in table " + table);
    if (_onSuccess) _onSuccess(std::move(node));
}

std::optional<std::string> MasterAPIClient::GetUnzipData(const std::string& bytes) const {
    if (!mask_) return std::nullopt;
    std::optional<std::string> entry = ExtractEntryFromBuffer(bytes);
    if (!entry) return std::nullopt;
    return ApplyMask(*entry, *mask_);
}

std::optional<std::string> MasterAPIClient::ExtractEntryFromBuffer(const std::string& zipBytes) {
    std::optional<platform::zip::Archive> archive = platform::zip::Archive::fromMemory(zipBytes);
    if (!archive || archive->count() == 0) return std::nullopt;
    const std::string name = archive->name(0);
    // The entry is looked up again by its bare name, so it has to lie at the root.
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    const std::optional<size_t> index = archive->find(name);
    if (!index) return std::nullopt;
    return archive->read(*index, kMaxEntryBytes);
}

std::string MasterAPIClient::ApplyMask(std::string_view text, std::uint8_t mask) {
    std::u16string units = engine::text::utf8ToUtf16(text);
    for (char16_t& u : units) u = static_cast<char16_t>(u ^ mask);
    return engine::text::utf16ToUtf8(units);
}

MasterFetcher MasterAPIClient::Fetcher(std::optional<std::uint8_t> mask) {
    return [mask](const std::string& url) {
        engine::Promise<MasterFetch> promise;
        engine::task::start(FetchOne(std::make_shared<MasterAPIClient>(mask), url, promise));
        return promise.future();
    };
}
