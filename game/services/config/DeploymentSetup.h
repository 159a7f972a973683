#pragma once
// Hands the deployment settings to the parts of the game that read them, once at start-up and
// before the database model is first used: the ad ids and the attribution key (GlobalSdkId,
// GlobalWord) unless they were handed over already, the master-file addresses (URL), and the
// database model's master-file client and address templates unless a tool or test has set its
// own.
class DBModel;
class DeploymentConfig;

class DeploymentSetup {
public:
    static void Apply(const DeploymentConfig& config, DBModel& db);
    // The ad ids and the attribution key and policy pages, each group only when nothing handed
    // it over before: whichever runs first decides.
    static void HandOverKeys(const DeploymentConfig& config);
};
