#pragma once
// Addresses of the master files on the content network:
//
//   VERSION_MASTER_URL  <root>voltkin/master/{0}/{1}.json.encrypted.zip         {0} environment, {1}
//   "version" GAME_MASTER_URL     <root>voltkin/master/{0}/{1}_and_{2}.json.encrypted.zip  {1} released app
//   version, {2} "game" AB_TEST_URL         <root>voltkin/master/{0}/{1}.json.encrypted.zip         {1}
//   "game"
//
// The root is a deployment setting handed over by Configure at start-up; until then it is empty
// and no master-file address is accepted, so downloads fail cleanly.
//
// Environment names come from the remote configuration and app versions from a downloaded table,
// so IsMasterFileUrl is the gate the master client applies before asking for anything: an
// address whose parts do not have their expected forms is never requested.
#include <string>
#include <string_view>

class URL {
public:
    static constexpr std::string_view PROJECT_NAME = "voltkin/";
    static constexpr std::string_view OS = "and";

    // cloudFrontUrl: the content network's root ("https://host/"); apiRoot: the game's own API
    // server ("https://host/"). A missing final '/' is supplied.
    static void Configure(std::string_view cloudFrontUrl, std::string_view apiRoot);

    static const std::string& CLOUD_FRONT_URL();
    static const std::string& CLOUD_FRONT_ROOT();
    static const std::string& VERSION_MASTER_URL();
    static const std::string& GAME_MASTER_URL();
    static const std::string& AB_TEST_URL();
    // Nothing reads it: the game clock keeps no server offset.
    static const std::string& SERVER_TIME_URL();

    // A known master-data environment or a plain name of letters and digits.
    static bool IsEnvironmentName(std::string_view env);
    // Digits in dot-separated groups: "1.0.0", "12.3".
    static bool IsAppVersion(std::string_view version);
    // True when url is a master file under the configured root:
    //   master/ENV/version.json.encrypted.zip, master/ENV/game.json.encrypted.zip or
    //   master/ENV/APPVERSION_and_game.json.encrypted.zip
    // with ENV and APPVERSION of the forms above.
    static bool IsMasterFileUrl(std::string_view url);
};
