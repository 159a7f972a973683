/*
 * Chooses the stage to race and serves the stage-related master rows, reading the cached game
 * tables on each call. A stage number first becomes an order, from the table or built from
 * parameters, and the order then becomes a stage: its own one while the table lasts, after that a
 * random draw. The draw skips stages in the recent-stage queue, which SetStageQueue feeds, so the
 * caller has to report each raced stage there. Play time is measured from SetStartTime to
 * SetPlayTime and sent to analytics.
 */
#include "game/services/progress/StageService.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/base/util/LinqExt.h"
#include "game/data/model/DBModel.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"

namespace {

constexpr std::string_view kRandomStream = "stage";

GameMasterModel& Game() {
    return Singleton<DBModel>::I().Game;
}

// Both services are stateless readers of the cached tables, so a local one answers the same
// when the game manager has not built them (tools, tests).
float Param(std::string_view key) {
    if (auto param = Service::Param()) return param->GetParam(key);
    return ParameterService{}.GetParam(key);
}

int CurrentStageNum() {
    if (auto player = Service::Player()) return player->CurrentStageNum();
    return PlayerService{}.CurrentStageNum();
}

// An unknown id falls back to the first row, so the result is empty only when the table is. The
// row is returned as a copy.
template <typename T>
std::optional<T> ByIdOrFirst(std::span<const T> rows, int id) {
    if (rows.empty()) return std::nullopt;
    for (const T& row : rows) {
        if (row.Id == id) return row;
    }
    return rows.front();
}

std::optional<StageDTO> Draw(const std::vector<StageDTO>& candidates) {
    const StageDTO* pick = LinqExt::RandomAt(candidates, kRandomStream);
    if (!pick) return std::nullopt;
    return *pick;
}

}  // namespace

std::span<const StageDTO> StageService::Stages() const {
    return Game().Stage.Values();
}

std::span<const StageOrderDTO> StageService::StageOrders() const {
    return Game().StageOrder.Values();
}

// Past the end of the order table an order is made up from the random_order_ parameters, so the
// caller gets a usable order for any number.
StageOrderDTO StageService::GetStageOrderDTOByPlayerStageNum(int currentStageNum) const {
    for (const StageOrderDTO& order : StageOrders()) {
        if (order.Id == currentStageNum) return order;
    }
    StageOrderDTO made;
    made.Id = CurrentStageNum();
    made.StageId = 1;
    made.Coin = ParameterService::ToInt(Param(ParamKey::random_order_coin));
    made.NormalSkinParameter = ParameterService::ToInt(Param(ParamKey::random_order_normal_skin_parameter));
    made.ItemParameter = ParameterService::ToInt(Param(ParamKey::random_order_item_parameter));
    made.IsShowAds = 1;
    made.IsShowStartAds = ParameterService::ToInt(Param(ParamKey::random_order_start_ad));
    made.IsShowStartAdsOnHome = ParameterService::ToInt(Param(ParamKey::random_order_start_ad_on_home));
    made.AutoAdInterval = Param(ParamKey::random_auto_ad_interval);
    made.IsNpcEnterGoal = 0;
    return made;
}

std::optional<StageDTO> StageService::GetUnlockStageDTOByOrder(const StageOrderDTO& orderEntity) const {
    // The id is compared with the number of rows, which relies on order ids running from 1 without
    // gaps. With 50 orders, id 50 uses its own StageId and id 51 goes to the random draw, where
    // the StageId of a made-up order plays no part. An order naming a stage that is not in the
    // table also falls through to the draw.
    if (orderEntity.Id <= static_cast<int64_t>(StageOrders().size())) {
        if (auto stage = GetUnlockStageDTO(orderEntity.StageId)) return stage;
    }
    if (auto stage = RandomUnlockStageDTO()) return stage;

    // Every pool stage is in the recent-stage queue (the pool is no larger than the queue):
    // draw from the pool again with the queue ignored rather than race nothing.
    std::vector<StageDTO> pool;
    for (const StageDTO& stage : Stages()) {
        if (IsStageOrderIsUnlockRandom(stage)) pool.push_back(stage);
    }
    // An empty pool gives nothing here, and the search goes on to stage 1.
    if (auto stage = Draw(pool)) {
        engine::log::warn(
            "stage: every random stage was raced recently; drawing again without the recent-stage queue");
        return stage;
    }
    if (auto stage = GetUnlockStageDTO(1)) {
        engine::log::warn("stage: no stage is in the random pool; racing stage 1");
        return stage;
    }
    // Has to come before front(), which is undefined on an empty span.
    if (Stages().empty()) {
        engine::log::error("stage: the Stage table is empty; there is no stage to race");
        return std::nullopt;
    }
    engine::log::warn(
        "stage: no stage is in the random pool and there is no stage 1; racing the first stage");
    return Stages().front();
}

// A plain look-up by id that tests no unlock state. Unlike ByIdOrFirst it has no fallback, which
// lets GetUnlockStageDTOByOrder move on to its next source.
std::optional<StageDTO> StageService::GetUnlockStageDTO(int stageId) const {
    for (const StageDTO& stage : Stages()) {
        if (stage.Id == stageId) return stage;
    }
    return std::nullopt;
}

std::optional<StageDTO> StageService::RandomUnlockStageDTO() const {
    std::vector<StageDTO> candidates;
    for (const StageDTO& stage : Stages()) {
        if (IsStageOrderIsUnlockRandom(stage) && !IsStageQueueContains(stage)) candidates.push_back(stage);
    }
    return Draw(candidates);
}

// The first order that uses the stage decides, and later ones are not looked at. With the
// parameter at 10, a stage first used by order 10 stays out of the pool and one first used by
// order 11 is in. A stage that no order uses is never drawn at random.
bool StageService::IsStageOrderIsUnlockRandom(const StageDTO& stage) const {
    for (const StageOrderDTO& order : StageOrders()) {
        if (order.StageId == stage.Id) {
            return Param(ParamKey::random_release_mix_stage_order) < static_cast<float>(order.Id);
        }
    }
    return false;
}

void StageService::SetStageQueue(const StageDTO& stage) {
    const float limit = Param(ParamKey::random_stage_queue_count);
    // The size is tested before the push, so with a limit of 3 the queue grows to 4 entries and
    // stays there: at 3 nothing is dropped, at 4 one goes and one comes. At most one entry leaves
    // per call, so a lowered limit does not shrink the queue. The empty test protects pop_front
    // when the limit is negative.
    if (!_stageQueue.empty() && limit < static_cast<float>(_stageQueue.size())) _stageQueue.pop_front();
    _stageQueue.push_back(stage.Id);
}

bool StageService::IsStageQueueContains(const StageDTO& stage) const {
    return std::find(_stageQueue.begin(), _stageQueue.end(), stage.Id) != _stageQueue.end();
}

// The recent-stage queue is left alone, so stages raced before the reset are still skipped by the
// draw.
void StageService::ResetNowStage() {
    NowStageDTO.reset();
    GameOverCount = 0;
    RetryCount = 0;
}

void StageService::SetStartTime() {
    _startTime = QFTimeUtil::GetNow();
}

void StageService::SetPlayTime() {
    // The low 32 bits of both times, as a signed 32-bit difference.
    const auto low = [](int64_t t) { return static_cast<uint32_t>(static_cast<uint64_t>(t)); };
    // Unsigned subtraction keeps the difference right across a 32-bit wrap: a start of 4294967290
    // and an end of 5 give 11.
    const int32_t elapsed = static_cast<int32_t>(low(QFTimeUtil::GetNow()) - low(_startTime));
    // Integer division cuts down to a multiple of 20: 59 is sent as 40, and 19 as 0.
    const int seconds = elapsed / 20 * 20;
    if (auto analytics = Service::Analytics()) analytics->SendPlayTime(CurrentStageNum(), seconds);
}

// As an unknown id yields the first row, a caller that must know whether its id exists has to
// compare the Id of the result; the three look-ups below behave alike.
std::optional<FieldDTO> StageService::GetFieldDto(int id) const {
    return ByIdOrFirst(Game().Field.Values(), id);
}

std::optional<GimmickDTO> StageService::GetGimmickDto(int id) const {
    return ByIdOrFirst(Game().Gimmick.Values(), id);
}

std::optional<AfterGimmickDTO> StageService::GetAfterGimmickDto(int id) const {
    return ByIdOrFirst(Game().AfterGimmick.Values(), id);
}

std::optional<WeatherDTO> StageService::GetWeatherDto(int id) const {
    return ByIdOrFirst(Game().Weather.Values(), id);
}
