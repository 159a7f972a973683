/*
 * Builds colon-separated event ids from game moments and passes them to the game analytics SDK,
 * and keeps the launch and play counters in the player's saved analytics row. The senders put
 * their data into the id itself and end in the one-argument SendEvent; only the three-argument
 * form can attach a number. The stage-clear event for attribution takes another path: master data
 * and a parameter decide whether it goes out at all.
 */
#include "game/services/analytics/AnalyticsService.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "game/base/constants/GlobalWord.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/data/model/DBModel.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "platform/sdk/attribution/Attribution.h"
#include "platform/sdk/gameanalytics/GameAnalytics.h"

namespace sdk = platform::sdk;

namespace {

// The longest long long is 19 digits and a sign, so 24 characters are enough and the conversion
// cannot fail. to_chars writes no terminator, hence the string is built from the range up to end.
std::string Decimal(long long v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return std::string(buf, end);
}

// Gives the row itself, so callers change it in place and then call SaveAnalytics. Null means
// there is no row, and each caller checks for that.
PlayerAnalyticsDTO* AnalyticsRow() {
    return Singleton<DBModel>::I().Player.PlayerAnalytics.Value();
}

void SaveAnalytics() {
    Singleton<DBModel>::I().Player.PlayerAnalytics.SaveAll();
}

}  // namespace

std::string AnalyticsService::D4(int value) {
    // Widened before the negation below, because the smallest int has no positive counterpart in
    // int.
    const long long v = value;
    const unsigned long long magnitude =
        v < 0 ? static_cast<unsigned long long>(-v) : static_cast<unsigned long long>(v);
    std::string digits = Decimal(static_cast<long long>(magnitude));
    // Pads the digits alone and adds the sign afterwards: 7 gets three zeros and becomes "0007",
    // -7 becomes "-0007" with five characters, and 12345 stays as it is.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

std::string_view AnalyticsService::ToString(ResultType type) {
    switch (type) {
        case ResultType::TimeOut:
            return "TimeOut";
        case ResultType::GameOver:
            return "GameOver";
        case ResultType::Clear:
            return "Clear";
        case ResultType::Retry:
            return "Retry";
    }
    // Reached only by a number cast to ResultType that matches none of the four enumerators.
    return "TimeOut";
}

void AnalyticsService::InitAnalyticsSDK() {
    auto& ga = sdk::gameAnalytics();
    auto player = Service::Player();
    // GameAnalytics accepts a custom user id only before it is initialised, so this must stay
    // ahead of initialize. Without a player service the id is empty.
    ga.setCustomId(player ? player->UserId() : std::string());
    ga.initialize();
    ga.subscribeAdImpressions();
    SetMasterEnvCustomDimension01(MasterEnv);
}

void AnalyticsService::SetMasterEnvCustomDimension01(const std::string& masterEnv) {
    sdk::gameAnalytics().setCustomDimension01(masterEnv);
}

void AnalyticsService::SetMasterEnvCustomDimension02(const std::string& masterEnv) {
    sdk::gameAnalytics().setCustomDimension02(masterEnv);
}

void AnalyticsService::IncreaseAppStartCount() {
    PlayerAnalyticsDTO* row = AnalyticsRow();
    if (!row) return;
    ++row->AppStartCount;
    SaveAnalytics();
}

// Zero means either that no launch was counted or that there is no row.
int AnalyticsService::AppStartCount() const {
    const PlayerAnalyticsDTO* row = AnalyticsRow();
    return row ? row->AppStartCount : 0;
}

void AnalyticsService::SetShareMyData(bool enable) {
    sdk::gameAnalytics().setAdvertisingIdTracking(enable);
    sdk::gameAnalytics().setEnabledEventSubmission(enable);
}

void AnalyticsService::InitPlayStartAt() {
    _playStartAt = QFTimeUtil::GetNow();
}

void AnalyticsService::SendEvent(const std::string& name) {
    sdk::gameAnalytics().newDesignEvent(name);
}

void AnalyticsService::SendEvent(const std::string& name, const std::string& paramName,
                                 const std::string& paramVal) {
    (void)paramName;
    int value = 0;
    // from_chars takes no leading space or plus sign and stops at the first character that does
    // not fit. "12" gives 12; "12s" and "3.5" leave a rest, and "99999999999" is out of range for
    // int, so these are sent without a value.
    const auto [end, ec] = std::from_chars(paramVal.data(), paramVal.data() + paramVal.size(), value);
    if (ec != std::errc() || end != paramVal.data() + paramVal.size() || paramVal.empty()) {
        engine::log::warn("analytics: value of " + name + " is not an integer; sent without it");
        SendEvent(name);
        return;
    }
    sdk::gameAnalytics().newDesignEvent(name, static_cast<double>(value));
}

void AnalyticsService::SendStartEvent(int orderId) {
    SendEvent("Start:" + D4(orderId));
}

void AnalyticsService::SendClearEvent(int orderId) {
    SendEvent("Clear:" + D4(orderId));
}

void AnalyticsService::SendLoseEvent(int orderId) {
    SendEvent("Lose:" + D4(orderId));
}

void AnalyticsService::SendPlayTime(int orderId, int time) {
    // The stage number follows "PlayTime" without a colon. GameAnalytics splits ids at colons, so
    // the stage belongs to the first level and the seconds to the second.
    SendEvent("PlayTime" + D4(orderId) + ":" + Decimal(time) + "s");
}

void AnalyticsService::SendGimmickCount(int orderId, int count) {
    SendEvent("Gimmick" + D4(orderId) + ":" + D4(count));
}

void AnalyticsService::SendInGameInter(int orderId) {
    SendEvent("InGameInter:" + D4(orderId));
}

void AnalyticsService::SendInterType(InterType type) {
    // The leading :: is needed: inside this class a plain ToString finds the member for ResultType
    // and hides the free functions for the ad enumerations.
    SendEvent("Inter:" + std::string(::ToString(type)));
}

void AnalyticsService::SendRewardType(RewardType type) {
    SendEvent(std::string(Reward) + ":" + std::string(::ToString(type)));
}

void AnalyticsService::SendShowAds(AdsType type) {
    SendEvent(std::string(Ads) + ":" + std::string(::ToString(type)));
}

void AnalyticsService::SendSkinPossessionCount(int count) {
    SendEvent("UnlockSkinCount:" + Decimal(count));
}

void AnalyticsService::SendShowMaxDebugMenuEvent() {
    SendEvent("ShowMaxDebugMenu");
}

// Clear with stage 12 gives "Clear:0012", the same id SendClearEvent(12) sends, so calling both
// for one clear counts it twice.
void AnalyticsService::SendResultStage(int orderId, ResultType type) {
    SendEvent(std::string(ToString(type)) + ":" + D4(orderId));
}

// The count becomes part of the id, so the third play sends "InGame_PlayCount_3". Without a row
// nothing is counted or sent.
void AnalyticsService::SendPlayCountEvent() {
    PlayerAnalyticsDTO* row = AnalyticsRow();
    if (!row) return;
    ++row->InGamePlayCount;
    SaveAnalytics();
    // The row is read again after the save, which relies on SaveAll leaving it in place.
    SendEvent(std::string(PlayCount) + "_" + Decimal(row->InGamePlayCount));
}

void AnalyticsService::SendStartUpCountEvent() {
    PlayerAnalyticsDTO* row = AnalyticsRow();
    if (!row) return;
    ++row->OutGameStartUpCount;
    SaveAnalytics();
    SendEvent(std::string(StartUpCount) + "_" + Decimal(row->OutGameStartUpCount));
}

void AnalyticsService::SendTenjinClearEvent(int orderId) {
    auto param = Service::Param();
    // Without a parameter service the interval is zero, which leaves the decision to the table
    // alone.
    const float interval = param ? param->GetParam(ParamKey::interval_tenjin_clear_event) : 0.0f;
    bool listed = false;
    for (const auto& row : Singleton<DBModel>::I().Game.TenjinEvent.Values()) {
        if (row.OrderId == orderId) {
            listed = true;
            break;
        }
    }
    // A zero interval gives a NaN remainder, so only the listed stages count then.
    const bool everyInterval = std::fmod(static_cast<float>(orderId), interval) == 0.0f;
    // With an interval of 5, stage 10 has remainder 0 and is sent even if unlisted, while stage 12
    // has remainder 2 and needs a table row.
    if (!listed && !everyInterval) return;
    // Must come before the key is read on the next line, since the key may not have been handed
    // over yet.
    SdkConfig::EnsureLoaded();
    sdk::Attribution::instance(GlobalWord::TENJIN_API_KEY()).sendEvent("Stage_Clear_" + Decimal(orderId));
}
