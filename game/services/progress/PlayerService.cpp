/*
 * Reads and edits the player's single profile record and carries the side effects that belong to
 * some of its columns: audio volume, remote configuration, analytics and data-sharing consent.
 * Getters go through Read and most setters through Edit, both of which fetch the record anew on
 * each call, so nothing is cached here. Init has to run before SetMasterEnv: a MasterEnv of "0" is
 * what marks a new record, and SetMasterEnv overwrites it, after which Init would no longer fill
 * in the first-launch values.
 */
#include "game/services/progress/PlayerService.h"

#include <limits>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/base/constants/GlobalMasterEnv.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/base/util/QFUtil.h"
#include "game/data/model/DBModel.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/PrivacySettingService.h"

namespace {

// The configured id of a reproducible run, else a random one from the OS.
std::string NewUserId() {
    const std::string& fixed = engine::App::config().userId;
    return fixed.empty() ? QFUtil::CreateUuid() : fixed;
}

// Counters stop at the ends of int instead of overflowing.
int SaturatingAdd(int a, int b) {
    // The limit is moved by b before comparing, because a + b itself could overflow, which is
    // undefined for int. With b = 10 the bound is 2147483637, so a = 2147483640 gives 2147483647.
    // The signs of b are handled apart so that the subtraction cannot overflow either.
    if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
    if (b < 0 && a < std::numeric_limits<int>::min() - b) return std::numeric_limits<int>::min();
    return a + b;
}

template <typename F>
auto Read(F PlayerInfoDTO::*field) {
    // The member pointer picks the column and F is its type, so the fallback F{} is 0, false or ""
    // to suit. The value is returned as a copy, so a caller never holds a reference into the
    // record.
    const PlayerInfoDTO* row = Singleton<DBModel>::I().Player.PlayerInfo.Value();
    return row ? row->*field : F{};
}

}  // namespace

PlayerInfoDTO* PlayerService::Row() {
    return Singleton<DBModel>::I().Player.PlayerInfo.Value();
}

void PlayerService::Save() {
    Singleton<DBModel>::I().Player.PlayerInfo.SaveAll();
}

// The change runs before Edit returns, which is why the setters' lambdas may capture their
// parameters by reference. The table is saved even when the new value equals the old one.
void PlayerService::Edit(const std::function<void(PlayerInfoDTO&)>& change) {
    PlayerInfoDTO* row = Row();
    if (!row) return;
    change(*row);
    Save();
}

int PlayerService::GameVersion() const {
    return Read(&PlayerInfoDTO::GameVersion);
}
int PlayerService::Coin() const {
    return Read(&PlayerInfoDTO::Coin);
}
int PlayerService::Key() const {
    return Read(&PlayerInfoDTO::Key);
}
float PlayerService::SeVolume() const {
    return Read(&PlayerInfoDTO::SeVolume);
}
float PlayerService::BgmVolume() const {
    return Read(&PlayerInfoDTO::BgmVolume);
}
bool PlayerService::Sound() const {
    return Read(&PlayerInfoDTO::EnableSound);
}
bool PlayerService::Vibe() const {
    return Read(&PlayerInfoDTO::EnableVibe);
}
bool PlayerService::Noti() const {
    return Read(&PlayerInfoDTO::EnableNoti);
}
bool PlayerService::IsTutorial() const {
    return Read(&PlayerInfoDTO::IsTutorial);
}
std::string PlayerService::PlayerName() const {
    return Read(&PlayerInfoDTO::PlayerName);
}
bool PlayerService::IsAgreeServiceTerms() const {
    return Read(&PlayerInfoDTO::IsAgreeServiceTerms);
}
std::string PlayerService::MasterEnv() const {
    return Read(&PlayerInfoDTO::MasterEnv);
}
int PlayerService::CurrentStageNum() const {
    return Read(&PlayerInfoDTO::CurrentStageNum);
}
int PlayerService::PlayerSkinId() const {
    return Read(&PlayerInfoDTO::PlayerSkinId);
}
int PlayerService::PlayerNormalSkinParamCount() const {
    return Read(&PlayerInfoDTO::PlayerNormalSkinParamCount);
}
int PlayerService::PlayerItemId() const {
    return Read(&PlayerInfoDTO::PlayerItemId);
}
int PlayerService::PlayerLaserParamCount() const {
    // This is the counter that AddToPlayerItemParamCount raises.
    return Read(&PlayerInfoDTO::PlayerItemParamCount);
}
bool PlayerService::IsShareMyData() const {
    // Only the player's data-sharing switch; PrivacySettingService::IsShareMyData combines it with
    // the do-not-sell choice.
    return Read(&PlayerInfoDTO::IsShareMyData);
}
std::string PlayerService::UserId() const {
    return Read(&PlayerInfoDTO::UserId);
}
int64_t PlayerService::GameStartedAt() const {
    return Read(&PlayerInfoDTO::GameStartedAt);
}
int64_t PlayerService::FirstBootTime() const {
    return Read(&PlayerInfoDTO::FirstBootTime);
}

void PlayerService::Init() {
    PlayerInfoDTO* row = Row();
    if (!row) return;
    // "0" marks a record that has not been set up yet. Storing the environment below removes the
    // mark, so later launches skip this block and keep the player's own settings.
    if (row->MasterEnv == "0") {
        row->SeVolume = 1.0f;
        row->BgmVolume = 1.0f;
        row->EnableSound = false;
        row->EnableVibe = false;
        row->IsFirstReview = true;
        row->IsTutorial = true;
        row->PlayerName = "Player";
        row->MasterEnv = std::string(GlobalMasterEnv::Prd);
        row->CurrentStageNum = 1;
        row->PlayerSkinId = 1;
        row->PlayerItemId = 1;
        row->IsShareMyData = true;
        row->IsLaunchFirst = true;
        row->UserId = NewUserId();
        Save();
    }
    // A profile from before user ids existed gets one.
    if (row->UserId == "0") {
        row->UserId = NewUserId();
        Save();
    }
}

int PlayerService::AddCoin(int num) {
    PlayerInfoDTO* row = Row();
    if (num < 0 || !row) return 0;
    // The sum stops at the top: 2147483640 coins plus 10 gives 2147483647. Adding 0 is accepted,
    // and still saves and returns the balance.
    row->Coin = SaturatingAdd(row->Coin, num);
    Save();
    return row->Coin;
}

bool PlayerService::PayCoin(int num) {
    // The balance is checked before the subtraction, so a payment cannot take it below 0: with 50
    // coins a price of 50 leaves 0, while 51 is refused. A price of 0 succeeds whenever there is a
    // record and the balance is not negative.
    PlayerInfoDTO* row = Row();
    // A negative price would be a gift.
    if (num < 0 || !row || row->Coin < num) return false;
    row->Coin -= num;
    Save();
    return true;
}

void PlayerService::SetSeVolume(float val) {
    // The hook is tested first because calling an empty std::function throws. The audio change
    // does not depend on a record, so it is heard even when there is nothing to store to. The
    // value is passed on and stored as given, without clamping.
    if (ApplySeVolume) ApplySeVolume(val);
    Edit([&](PlayerInfoDTO& r) { r.SeVolume = val; });
}

void PlayerService::SetBgmVolume(float val) {
    if (ApplyBgmVolume) ApplyBgmVolume(val);
    Edit([&](PlayerInfoDTO& r) { r.BgmVolume = val; });
}

void PlayerService::SetVibe(bool enable) {
    Edit([&](PlayerInfoDTO& r) { r.EnableVibe = enable; });
}

void PlayerService::SetNoti(bool enable) {
    Edit([&](PlayerInfoDTO& r) { r.EnableNoti = enable; });
}

void PlayerService::ClearTutorial() {
    Edit([](PlayerInfoDTO& r) { r.IsTutorial = false; });
}

void PlayerService::SetPlayerName(const std::string& playerName) {
    Edit([&](PlayerInfoDTO& r) { r.PlayerName = playerName; });
}

void PlayerService::SetAgreeServiceTerms(bool agree) {
    Edit([&](PlayerInfoDTO& r) { r.IsAgreeServiceTerms = agree; });
}

std::string PlayerService::GetABTestMasterEnv() {
    // Without the platform SDK the remote configuration's default stands.
    std::string remote(GlobalMasterEnv::Prd);
    auto firebase = Service::Firebase();
    if (firebase) remote = firebase->GetRemoteConfigValue(std::string(GlobalMasterEnv::Key));
    // Analytics and the user property get the raw value, before the mapping below. That keeps the
    // "prdCtrl" group distinguishable from plain "prd", although both play on the same
    // environment.
    if (auto analytics = Service::Analytics()) analytics->MasterEnv = remote;
    if (firebase) firebase->SetMasterProperty(remote);

    // The control group uses the default environment's data, so "prdCtrl" becomes "prd" and
    // SetMasterEnv sees no change for a player already on "prd".
    if (remote == std::string(GlobalMasterEnv::Prd) + std::string(GlobalMasterEnv::Ctrl)) {
        return std::string(GlobalMasterEnv::Prd);
    }
    // No value at all (configuration never set up) is the default environment, not a nameless one.
    if (remote.empty()) return std::string(GlobalMasterEnv::Prd);
    return remote;
}

std::string PlayerService::SetMasterEnv() {
    const std::string env = GetABTestMasterEnv();
    PlayerInfoDTO* row = Row();
    // Without a record the environment is still returned to the caller, but nothing is stored.
    if (!row) return env;
    // The comparison has to come before the assignment below, which overwrites the old name. The
    // version reset and the new name go out in one save, so they are not stored apart.
    if (row->MasterEnv != env) {
        engine::log::info("マスター環境が" + row->MasterEnv + " => " + env +
                          "変更されたのでGameVersionをリセットする");
        row->GameVersion = 0;
    }
    row->MasterEnv = env;
    Save();
    return env;
}

void PlayerService::SetPlayerSkinId(int skinId) {
    Edit([&](PlayerInfoDTO& r) { r.PlayerSkinId = skinId; });
}

void PlayerService::InCreaseCurrentStageNum() {
    // The number stops at the largest int instead of wrapping to a negative stage.
    Edit([](PlayerInfoDTO& r) { r.CurrentStageNum = SaturatingAdd(r.CurrentStageNum, 1); });
}

void PlayerService::AddToPlayerNormalSkinParamCount(int count) {
    Edit([&](PlayerInfoDTO& r) {
        // A negative count lowers the counter; there is no floor at 0.
        r.PlayerNormalSkinParamCount = SaturatingAdd(r.PlayerNormalSkinParamCount, count);
    });
}

void PlayerService::SetPlayerItemId(int itemId) {
    Edit([&](PlayerInfoDTO& r) { r.PlayerItemId = itemId; });
}

void PlayerService::AddToPlayerItemParamCount(int count) {
    // Only the record in memory changes. Any later Edit or Save in this class also writes this
    // column, because the whole table is saved; until such a save the progress exists in memory
    // only.
    if (PlayerInfoDTO* row = Row())
        row->PlayerItemParamCount = SaturatingAdd(row->PlayerItemParamCount, count);
}

void PlayerService::ResetNormalSkinParamCount() {
    Edit([](PlayerInfoDTO& r) { r.PlayerNormalSkinParamCount = 0; });
}

void PlayerService::SetKey(int num) {
    Edit([&](PlayerInfoDTO& r) { r.Key = num; });
}

void PlayerService::SetShareMyData(bool isShare) {
    // The choice is stored before the SDKs are told, because ApplyShareMyData takes the answer
    // from the stored choices; the other way round it would pass on the old one. The call is made
    // even when the value did not change or there is no record.
    Edit([&](PlayerInfoDTO& r) { r.IsShareMyData = isShare; });
    Singleton<PrivacySettingService>::I().ApplyShareMyData();
}

void PlayerService::SaveGameStartTime() {
    // Leaves FirstBootTime alone, unlike SaveTime.
    Edit([](PlayerInfoDTO& r) { r.GameStartedAt = QFTimeUtil::GetNow(); });
}

void PlayerService::SaveTime() {
    Edit([](PlayerInfoDTO& r) {
        // The clock is read once, so on a first boot both columns hold exactly the same time. Once
        // FirstBootTime is positive, later calls move only GameStartedAt.
        const int64_t now = QFTimeUtil::GetNow();
        r.GameStartedAt = now;
        // The start-up takes 0 or less as "never booted"; record the boot in both cases.
        if (r.FirstBootTime <= 0) r.FirstBootTime = now;
    });
}

void PlayerService::SetGameVersion(int version) {
    Edit([&](PlayerInfoDTO& r) { r.GameVersion = version; });
}

void PlayerService::SwitchEnableSound() {
    Edit([](PlayerInfoDTO& r) { r.EnableSound = !r.EnableSound; });
}

void PlayerService::SwitchEnableVibe() {
    Edit([](PlayerInfoDTO& r) { r.EnableVibe = !r.EnableVibe; });
}

void PlayerService::SetLastSendStartOrderId(int id) {
    Edit([&](PlayerInfoDTO& r) { r.LastSendStartOrderId = id; });
}

void PlayerService::AddSkinAppealCount() {
    // SkinService::GetGachaSkin uses this counter as the index into its list of offers, so raising
    // it by 1 moves on to the next skin.
    Edit([](PlayerInfoDTO& r) { r.SkinAppealCount = SaturatingAdd(r.SkinAppealCount, 1); });
}

void PlayerService::DecreaseSkinAppealCount() {
    // There is no floor at 0: a counter of 0 becomes -1, which GetGachaSkin treats as outside the
    // offer order and answers with a random draw.
    Edit([](PlayerInfoDTO& r) { r.SkinAppealCount = SaturatingAdd(r.SkinAppealCount, -1); });
}
