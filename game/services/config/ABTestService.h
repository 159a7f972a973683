#pragma once
// Six feature switches from the master table AbTest, read once when the service is built (after
// the game master is cached) and fixed for the run. Which variant a device runs is chosen by the
// master-data environment whose game master was loaded.
#include <string_view>

class ABTestService {
public:
    static constexpr std::string_view DisplayCharaNameKey = "test_display_chara_name";
    static constexpr std::string_view ShowCoinEffectAfterFlagKey = "test_show_coin_effect_after_flag";
    static constexpr std::string_view ShowAdTimerKey = "test_show_ad_timer";
    static constexpr std::string_view AutoNextStageKey = "test_auto_next_stage";
    static constexpr std::string_view ShowAppOpenAdKey = "test_show_app_open_ad";
    static constexpr std::string_view WarpNpcPickupRateChangeKey = "test_warp_npc_pickup_rate_change";

    ABTestService();

    // The first row with that keyword (exact) has a non-zero IsTest; false without one.
    bool IsDuringABTest(std::string_view key) const;

    bool IsDisplayCharaName() const { return isDisplayCharaName_; }
    void SetIsDisplayCharaName(bool v) { isDisplayCharaName_ = v; }
    bool IsShowCoinEffectAfterFlag() const { return isShowCoinEffectAfterFlag_; }
    void SetIsShowCoinEffectAfterFlag(bool v) { isShowCoinEffectAfterFlag_ = v; }
    bool IsShowAdTimer() const { return isShowAdTimer_; }
    void SetIsShowAdTimer(bool v) { isShowAdTimer_ = v; }
    bool IsAutoNextStage() const { return isAutoNextStage_; }
    void SetIsAutoNextStage(bool v) { isAutoNextStage_ = v; }
    bool IsShowAppOpenAd() const { return isShowAppOpenAd_; }
    void SetIsShowAppOpenAd(bool v) { isShowAppOpenAd_ = v; }
    bool IsWarpNpcPickupRateChange() const { return isWarpNpcPickupRateChange_; }
    void SetIsWarpNpcPickupRateChange(bool v) { isWarpNpcPickupRateChange_ = v; }

private:
    bool isDisplayCharaName_ = false;
    bool isShowCoinEffectAfterFlag_ = false;
    bool isShowAdTimer_ = false;
    bool isAutoNextStage_ = false;
    bool isShowAppOpenAd_ = false;
    bool isWarpNpcPickupRateChange_ = false;
};
