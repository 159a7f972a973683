#pragma once
// Design events and set-up of the game analytics SDK, the launch counter, and the attribution
// clear event. Every Send... sends exactly one event; the callers decide when.
//
// Event ids: D4 is the number padded with zeros to at least four digits ("0007", "12345"), and an
// enumeration is sent by its value's name.
//   Start:0007  Clear:0007  Lose:0007  PlayTime0007:40s  Gimmick0007:0002  InGameInter:0007
//   Inter:StartGame  Reward:BoostStart  Ads:Interstitial  UnlockSkinCount:3  ShowMaxDebugMenu
//   Privacy:OpenPrivacyPopup  Privacy:DoNotSellOrShare
// Attribution: "Stage_Clear_" + the stage number (no padding) for the stages the master table
// TenjinEvent lists and every multiple of "interval_tenjin_clear_event".
#include <cstdint>
#include <string>
#include <string_view>

#include "game/services/ads/AdsType.h"
#include "game/services/ads/InterType.h"
#include "game/services/ads/RewardType.h"

class AnalyticsService {
public:
    enum class ResultType { TimeOut = 0, GameOver = 1, Clear = 2, Retry = 3 };

    static constexpr std::string_view PlayCount = "InGame_PlayCount";
    static constexpr std::string_view StartUpCount = "OutGame_StartUpCount";
    static constexpr std::string_view Reward = "Reward";
    static constexpr std::string_view Ads = "Ads";
    static constexpr std::string_view OpenPrivacyPopup = "Privacy:OpenPrivacyPopup";
    static constexpr std::string_view SetDoNotSellOrShare = "Privacy:DoNotSellOrShare";

    // The raw remote "masterEnv" value, stored by the player service before the SDK starts.
    std::string MasterEnv;

    // Custom id = the player's user id; initialise; ad-revenue impressions; dimension 01.
    void InitAnalyticsSDK();
    void SetMasterEnvCustomDimension01(const std::string& masterEnv);
    void SetMasterEnvCustomDimension02(const std::string& masterEnv);
    // AppStartCount + 1, saved.
    void IncreaseAppStartCount();
    int AppStartCount() const;
    // Advertising-id tracking and event submission follow the player's data-sharing choice.
    void SetShareMyData(bool enable);
    void InitPlayStartAt();

    void SendEvent(const std::string& name);
    // `paramVal` is sent as the event's value when it is an integer; otherwise the event goes
    // without one.
    void SendEvent(const std::string& name, const std::string& paramName, const std::string& paramVal);
    void SendStartEvent(int orderId);
    void SendClearEvent(int orderId);
    void SendLoseEvent(int orderId);
    void SendPlayTime(int orderId, int time);
    void SendGimmickCount(int orderId, int count);
    void SendInGameInter(int orderId);
    void SendInterType(InterType type);
    void SendRewardType(RewardType type);
    void SendShowAds(AdsType type);
    void SendSkinPossessionCount(int count);
    void SendShowMaxDebugMenuEvent();
    void SendResultStage(int orderId, ResultType type);
    // InGamePlayCount / OutGameStartUpCount + 1, saved, and "<name>_<count>" sent.
    void SendPlayCountEvent();
    void SendStartUpCountEvent();
    void SendTenjinClearEvent(int orderId);

    std::string GetEventName(const std::string& name) const { return name; }
    void AnalyticsLog(const std::string& message) const { (void)message; }

    // "0007", "12345", "-0007".
    static std::string D4(int value);
    static std::string_view ToString(ResultType type);

private:
    int64_t _playStartAt = 0;
};
