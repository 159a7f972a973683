/*
 * Builds address templates from two configured roots and decides which finished addresses count as
 * master files. Configure fills one process-wide record, which the getters expose by reference and
 * IsMasterFileUrl reads for its root. The builder and the check share the folder and suffix
 * constants, so a change to either constant reaches both.
 */
#include "game/data/api/URL.h"

#include <algorithm>
#include <array>

#include "game/base/constants/GlobalMasterEnv.h"

namespace {

constexpr std::string_view kMasterFolder = "master/";
constexpr std::string_view kFileSuffix = ".json.encrypted.zip";

struct Addresses {
    std::string cloudFront;
    std::string cloudFrontRoot;
    std::string versionMaster;
    std::string gameMaster;
    std::string abTest;
    std::string serverTime;
};

// Created on first use, so it is ready even for calls made during static initialisation.
Addresses& Current() {
    static Addresses a;
    return a;
}

// An empty root stays empty instead of becoming "/", because the code below takes emptiness to
// mean not configured.
std::string WithSlash(std::string_view root) {
    std::string out(root);
    if (!out.empty() && out.back() != '/') out += '/';
    return out;
}

// Compares ASCII ranges directly, so the result does not depend on the locale.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void URL::Configure(std::string_view cloudFrontUrl, std::string_view apiRoot) {
    // Starts from a blank record, so configuring again with an empty root also clears the
    // addresses built earlier.
    Addresses a;
    a.cloudFront = WithSlash(cloudFrontUrl);
    if (!a.cloudFront.empty()) {
        a.cloudFrontRoot = a.cloudFront + std::string(PROJECT_NAME);
        const std::string folder = a.cloudFrontRoot + std::string(kMasterFolder);
        // The placeholders stay as literal text here. An unfilled template fails IsMasterFileUrl,
        // since "{0}" is no environment name.
        a.versionMaster = folder + "{0}/{1}" + std::string(kFileSuffix);
        a.gameMaster = folder + "{0}/{1}_" + std::string(OS) + "_{2}" + std::string(kFileSuffix);
        a.abTest = a.versionMaster;
    }
    const std::string api = WithSlash(apiRoot);
    if (!api.empty()) a.serverTime = api + "api/fst";
    Current() = std::move(a);
}

const std::string& URL::CLOUD_FRONT_URL() {
    return Current().cloudFront;
}
const std::string& URL::CLOUD_FRONT_ROOT() {
    return Current().cloudFrontRoot;
}
const std::string& URL::VERSION_MASTER_URL() {
    return Current().versionMaster;
}
const std::string& URL::GAME_MASTER_URL() {
    return Current().gameMaster;
}
const std::string& URL::AB_TEST_URL() {
    return Current().abTest;
}
const std::string& URL::SERVER_TIME_URL() {
    return Current().serverTime;
}

bool URL::IsEnvironmentName(std::string_view env) {
    static constexpr std::array<std::string_view, 18> kKnown{
        GlobalMasterEnv::Dev,   GlobalMasterEnv::Stg,   GlobalMasterEnv::Prd,   GlobalMasterEnv::TestA,
        GlobalMasterEnv::TestB, GlobalMasterEnv::TestC, GlobalMasterEnv::TestD, GlobalMasterEnv::TestE,
        GlobalMasterEnv::TestF, GlobalMasterEnv::TestG, GlobalMasterEnv::TestH, GlobalMasterEnv::TestI,
        GlobalMasterEnv::TestJ, GlobalMasterEnv::TestK, GlobalMasterEnv::TestL, GlobalMasterEnv::TestM,
        GlobalMasterEnv::TestN, GlobalMasterEnv::TestO};
    // Listed names pass whatever characters they contain. Other names must be letters and digits
    // only, which keeps dots, slashes and percent signs out of the path, so ".." is refused.
    if (std::find(kKnown.begin(), kKnown.end(), env) != kKnown.end()) return true;
    return !env.empty() && std::all_of(env.begin(), env.end(), IsAlnum);
}

bool URL::IsAppVersion(std::string_view version) {
    // Requiring a digit at the end also keeps the look at version[i + 1] below within bounds.
    if (version.empty() || !IsDigit(version.front()) || !IsDigit(version.back())) return false;
    for (size_t i = 0; i < version.size(); ++i) {
        const char c = version[i];
        if (IsDigit(c)) continue;
        // Each dot needs a digit after it: "1..2" fails at i = 1, while "12.3" passes.
        if (c != '.' || !IsDigit(version[i + 1])) return false;  // the last character is a digit
    }
    return true;
}

bool URL::IsMasterFileUrl(std::string_view url) {
    const std::string& root = CLOUD_FRONT_ROOT();
    if (root.empty()) return false;
    const std::string folder = root + std::string(kMasterFolder);
    if (!url.starts_with(folder)) return false;
    std::string_view rest = url.substr(folder.size());
    // The first slash ends the environment name. A further slash stays in the file part, where
    // neither the fixed names nor the version form accept it.
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !IsEnvironmentName(rest.substr(0, slash))) return false;
    std::string_view file = rest.substr(slash + 1);
    if (!file.ends_with(kFileSuffix)) return false;
    file.remove_suffix(kFileSuffix.size());
    if (file == "version" || file == "game") return true;
    const std::string gameSuffix = std::string("_").append(OS).append("_game");
    if (!file.ends_with(gameSuffix)) return false;
    // For "1.2.0_and_game", removing "_and_game" leaves "1.2.0" for the version check; a bare
    // "_and_game" leaves an empty text, which fails.
    file.remove_suffix(gameSuffix.size());
    return IsAppVersion(file);
}
