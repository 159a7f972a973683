/*
 * Copies deployment settings into the static holders the game reads, then gives the database model
 * its master-file addresses and client. Apply does all of this, while HandOverKeys can also run
 * alone and may be repeated.
 */
#include "game/services/config/DeploymentSetup.h"

#include "game/base/constants/GlobalMasterEnv.h"
#include "game/base/constants/GlobalSdkId.h"
#include "game/base/constants/GlobalWord.h"
#include "game/data/api/MasterAPIClient.h"
#include "game/data/api/URL.h"
#include "game/data/model/DBModel.h"
#include "game/deployment/DeploymentConfig.h"

void DeploymentSetup::HandOverKeys(const DeploymentConfig& config) {
    // One filled id is enough for the whole group to count as handed over, so ids from two sources
    // are never mixed.
    if (GlobalSdkId::MaxSdkKey().empty() && GlobalSdkId::MaxBannerId().empty() &&
        GlobalSdkId::MaxInterstitialId().empty() && GlobalSdkId::MaxRewardId().empty()) {
        GlobalSdkId::Configure(
            {config.MaxSdkKey, config.MaxBannerId, config.MaxInterstitialId, config.MaxRewardId});
    }
    if (GlobalWord::TENJIN_API_KEY().empty() && GlobalWord::TermsURL().empty() &&
        GlobalWord::PrivacyPolicyURL().empty()) {
        GlobalWord::Configure({config.TenjinApiKey, config.TermsUrl, config.PrivacyPolicyUrl});
    }
}

void DeploymentSetup::Apply(const DeploymentConfig& config, DBModel& db) {
    HandOverKeys(config);

    // The game's API server is the service the region look-up also asks.
    URL::Configure(config.ContentRoot, config.GeoRoot);

    // A client installed together with its templates (by a tool or test) is kept.
    if (db.HasMasterFetcher() && !db.GetMasterDownloadUrl(GlobalMasterEnv::Prd, MasterType::Version).empty())
        return;
    // Follows URL::Configure, which supplies the roots. A client set without a version address
    // also ends up here, and both it and the addresses are replaced.
    db.SetMasterUrls({URL::VERSION_MASTER_URL(), URL::GAME_MASTER_URL(), URL::AB_TEST_URL()});
    db.SetMasterFetcher(MasterAPIClient::Fetcher(config.MasterMask));
}
