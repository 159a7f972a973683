#pragma once
// The typed face of the player's profile: balances, stage number, equipped skin and item, gift
// counters, settings, consent flags, user id, launch times and the master-data environment.
//
// It keeps no state of its own: every read goes to the one cached player_info record and every
// setter edits that record and saves the table at once (AddToPlayerItemParamCount excepted; its
// value is written by the table's next save). Other services edit columns of the same record, so
// any save writes every column as it stands. Two instances therefore behave as one.
//
// Before the database is initialised there is no record: reads give zero, false or "" and writes
// change nothing.
#include <cstdint>
#include <functional>
#include <string>

struct PlayerInfoDTO;

class PlayerService {
public:
    PlayerService() = default;

    // Where the volume setters reach the audio manager, which registers itself here. Empty while
    // none is loaded; the stored volumes are written either way.
    static inline std::function<void(float)> ApplySeVolume;
    static inline std::function<void(float)> ApplyBgmVolume;

    // --- Reads ------------------------------------------------------------------------------
    int GameVersion() const;
    int Coin() const;
    int Key() const;
    float SeVolume() const;
    float BgmVolume() const;
    bool Sound() const;
    bool Vibe() const;
    bool Noti() const;
    bool IsTutorial() const;
    std::string PlayerName() const;
    bool IsAgreeServiceTerms() const;
    std::string MasterEnv() const;
    int CurrentStageNum() const;
    int PlayerSkinId() const;
    int PlayerNormalSkinParamCount() const;
    int PlayerItemId() const;
    // The item progress (column player_item_param_count).
    int PlayerLaserParamCount() const;
    bool IsShareMyData() const;
    std::string UserId() const;
    int64_t GameStartedAt() const;
    int64_t FirstBootTime() const;

    // --- Operations -------------------------------------------------------------------------
    // First-launch values on a new row (MasterEnv "0") and a user id where none is assigned
    // (UserId "0"); saves only when something changed.
    void Init();

    // A negative amount changes nothing and gives 0; otherwise the new balance. The balance
    // stops at the largest int instead of wrapping.
    int AddCoin(int num);
    // False, with nothing changed, for a negative amount or a balance below it.
    bool PayCoin(int num);

    // The audio manager's volume, then the stored one.
    void SetSeVolume(float val);
    void SetBgmVolume(float val);
    void SetVibe(bool enable);
    void SetNoti(bool enable);
    void ClearTutorial();
    void SetPlayerName(const std::string& playerName);
    void SetAgreeServiceTerms(bool agree);

    // Chooses the master-data environment from the remote configuration and stores it. A change
    // of environment resets GameVersion to 0 so that its game master is downloaded. Always saves.
    std::string SetMasterEnv();
    // The environment the remote configuration names ("prd" + "Ctrl" means "prd"). Hands the raw
    // remote value to analytics (dimension) and to the platform SDK (user property "target_master").
    std::string GetABTestMasterEnv();

    void SetPlayerSkinId(int skinId);
    void InCreaseCurrentStageNum();
    void AddToPlayerNormalSkinParamCount(int count);
    void SetPlayerItemId(int itemId);
    // Not saved here: the row is written by the table's next save.
    void AddToPlayerItemParamCount(int count);
    void ResetNormalSkinParamCount();
    // The absolute number of keys.
    void SetKey(int num);
    // Stored and saved, then the SDKs are told (PrivacySettingService::ApplyShareMyData).
    void SetShareMyData(bool isShare);
    void SaveGameStartTime();
    // GameStartedAt = now, and FirstBootTime = now when no first boot is recorded; one save.
    void SaveTime();
    void SetGameVersion(int version);
    void SwitchEnableSound();
    void SwitchEnableVibe();
    void SetLastSendStartOrderId(int id);
    void AddSkinAppealCount();
    void DecreaseSkinAppealCount();

private:
    static PlayerInfoDTO* Row();
    static void Save();
    // Edits the row and saves it; nothing without a row.
    static void Edit(const std::function<void(PlayerInfoDTO&)>& change);
};
