#pragma once
// Reads a master from a packaged text asset instead of the network: MOCK_JSON_PATH + "/" + the
// master's name in lower case ("Json/MasterData/game"), plain JSON, neither zipped nor
// scrambled. Calls onSuccess with its "gameMaster" object (an empty object when it has none),
// or onFail when the asset is missing or is no JSON object.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/model/MasterType.h"

class MasterDataMockClient {
public:
    static constexpr std::string_view MOCK_JSON_PATH = "Json/MasterData";

    static void Get(MasterType type, const std::function<void(const nlohmann::json&)>& onSuccess,
                    const std::function<void()>& onFail);
};
