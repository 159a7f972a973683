#pragma once
// Which stage order and which stage the player races next, and the race context that must
// outlive the in-game scene (reloaded for every new stage, retry and return home). The stage
// number itself lives in the player profile; nothing here is saved, and it all ends with the
// process.
//
// At every in-game scene start the flow takes GetStageOrderDTOByPlayerStageNum(stage number);
// while NowStageDTO is set it races that stage again (a lost stage is replayed until cleared),
// otherwise it draws GetUnlockStageDTOByOrder(order), stores it in NowStageDTO and records it
// with SetStageQueue. Past the end of the stage-order table the order is made up from the
// parameters and its stage drawn at random (stream "stage"), once per stage, not per attempt.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>

#include "game/data/master/gimmick/AfterGimmickDTO.h"
#include "game/data/master/gimmick/GimmickDTO.h"
#include "game/data/master/stage/FieldDTO.h"
#include "game/data/master/stage/StageDTO.h"
#include "game/data/master/stage/StageOrderDTO.h"
#include "game/data/master/stage/WeatherDTO.h"

class StageService {
public:
    StageService() = default;

    // --- Run state (plain values; the flows read and write them directly) -------------------
    // The stage being raced; kept until ResetNowStage.
    std::optional<StageDTO> NowStageDTO;
    int GameOverCount = 0;
    int RetryCount = 0;
    // Clears past the end of the stage-order table seen by the clear popup (its interstitial
    // comes every "show_interval_ads_over_preparation_stage" of them).
    int OverPreparationCount = 0;
    bool IsBoostStart = false;
    bool IsFirstStageAfterLaunch = true;
    bool IsWinNextStageAfterLaunch = false;
    bool IsLoseNextStageAfterLaunch = false;
    bool ReturnHomeFromInGame = false;
    bool ReturnHomeFromSkin = false;
    // The flow sets 1 at every scene start; the goal's multiplier cube changes it.
    float BonusRate = 1.0f;
    bool IsSessionRewardCountStart = false;
    float SessionRewardTimer = 0.0f;
    bool SessionRewardStandBy = false;
    bool IsShowSessionReward = false;
    // Run once each time the session-reward popup closes, when set.
    std::function<void()> SessionRewardCloseAction;

    // The cached Stage and StageOrder rows, in table order.
    std::span<const StageDTO> Stages() const;
    std::span<const StageOrderDTO> StageOrders() const;

    // --- Look-ups -----------------------------------------------------------------------------
    // The order row with that Id; past the table, one made up from the parameters (never saved).
    StageOrderDTO GetStageOrderDTOByPlayerStageNum(int currentStageNum) const;
    // The order's stage; else a random stage of the pool outside the recent-stage queue. When
    // that draw finds nothing: a random pool stage despite the queue, then stage 1 (the first
    // stage when there is no stage 1), each with a log line. None only when the Stage table is
    // empty.
    std::optional<StageDTO> GetUnlockStageDTOByOrder(const StageOrderDTO& orderEntity) const;
    std::optional<StageDTO> GetUnlockStageDTO(int stageId) const;
    // A random stage of the pool whose Id is not in the recent-stage queue; none when none is.
    std::optional<StageDTO> RandomUnlockStageDTO() const;
    // In the pool when the first order row that uses the stage comes after the order number
    // "random_release_mix_stage_order".
    bool IsStageOrderIsUnlockRandom(const StageDTO& stage) const;

    // Appends the stage to the recent-stage queue, dropping the oldest id first when the queue
    // is longer than "random_stage_queue_count" (so it holds at most that count + 1).
    void SetStageQueue(const StageDTO& stage);
    bool IsStageQueueContains(const StageDTO& stage) const;

    void ResetNowStage();
    void SetStartTime();
    // Sends the won race's play time, floored to a multiple of 20 s.
    void SetPlayTime();

    // The row with that Id, else the table's first row; none only for an empty table.
    std::optional<FieldDTO> GetFieldDto(int id) const;
    std::optional<GimmickDTO> GetGimmickDto(int id) const;
    std::optional<AfterGimmickDTO> GetAfterGimmickDto(int id) const;
    std::optional<WeatherDTO> GetWeatherDto(int id) const;

    // The recent-stage queue, oldest first (debug menu, tests).
    const std::deque<int>& StageQueue() const { return _stageQueue; }

private:
    std::deque<int> _stageQueue;
    int64_t _startTime = 0;
};
