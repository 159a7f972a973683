#pragma once
// The four player tables. Init creates or upgrades them; CacheFromDB loads their rows.
#include "game/data/model/BaseModel.h"
#include "game/data/player/PlayerAnalyticsDAO.h"
#include "game/data/player/PlayerInfoDAO.h"
#include "game/data/player/PlayerPrivacySettingDAO.h"
#include "game/data/player/PlayerSkinDAO.h"

class PlayerModel : public BaseModel {
public:
    PlayerInfoDAO PlayerInfo;
    PlayerAnalyticsDAO PlayerAnalytics;
    PlayerSkinDAO PlayerSkin;
    PlayerPrivacySettingDAO PlayerPrivacySetting;

    int Init() override;
    // Loads the four tables. A single-row table that could not be read still gets its seed
    // record in memory (so Value() is never empty after this), but is not saved this run.
    bool CacheFromDB() override;

    // Calls f on every table access object, in table order.
    template <typename F>
    void ForEachTable(F&& f) {
        f(PlayerInfo);
        f(PlayerAnalytics);
        f(PlayerSkin);
        f(PlayerPrivacySetting);
    }
};
