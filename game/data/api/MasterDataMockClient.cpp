/*
 * Reads one master's JSON from a packaged text asset and runs one of the two callbacks before Get
 * returns.
 */
#include "game/data/api/MasterDataMockClient.h"

#include <string>

#include "engine/core/Log.h"
#include "game/base/resource/QFResource.h"
#include "platform/json/Json.h"

namespace {
std::string_view LowerName(MasterType type) {
    switch (type) {
        case MasterType::Version:
            return "version";
        case MasterType::Game:
            return "game";
        // None has no special treatment in Get: it becomes the asset name "none" and is looked up
        // like the others.
        case MasterType::None:
            break;
    }
    return "none";
}
}  // namespace

void MasterDataMockClient::Get(MasterType type, const std::function<void(const nlohmann::json&)>& onSuccess,
                               const std::function<void()>& onFail) {
    const std::string path = std::string(MOCK_JSON_PATH) + "/" + std::string(LowerName(type));
    const auto asset = QFResource::LoadTextAsset(path, LoadType::WorkSpace);
    // A missing asset and unparsable text both become a null JSON value, so the object test below
    // rejects either.
    nlohmann::json root =
        asset ? platform::json::parse(asset->text).value_or(nlohmann::json()) : nlohmann::json();
    if (!asset || root.is_discarded() || !root.is_object()) {
        // Only an asset that was found but holds no object is logged here.
        if (asset) engine::log::warn("master: the text asset " + path + " is not a JSON object");
        if (onFail) onFail();
        return;
    }
    nlohmann::json node = nlohmann::json::object();
    if (auto it = root.find("gameMaster"); it != root.end()) node = std::move(*it);
    if (onSuccess) onSuccess(node);
}
