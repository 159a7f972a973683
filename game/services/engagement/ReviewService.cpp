/*
 * Decides from two player flags, a clear counter and the master parameters whether the store's
 * review may be asked for, and runs the request. The setters and the counter go through Edit,
 * which changes the cached player row and saves it at once. ShouldShowReview reads the same row,
 * so a change counts at its next call. ShowAndroidReview tests none of these conditions itself.
 */
#include "game/services/engagement/ReviewService.h"

#include <limits>

#include "game/base/constants/ParamKey.h"
#include "game/data/model/DBModel.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"
#include "platform/sdk/review/Review.h"

namespace {

float Param(std::string_view key) {
    // Without a built service a temporary one does the look-up; GetParam keeps no state, so both
    // read the same rows.
    if (auto param = Service::Param()) return param->GetParam(key);
    return ParameterService{}.GetParam(key);
}

template <typename F>
void Edit(F&& change) {
    auto& dao = Singleton<DBModel>::I().Player.PlayerInfo;
    PlayerInfoDTO* row = dao.Value();
    // Without a player row the change is dropped and nothing is saved.
    if (!row) return;
    change(*row);
    dao.SaveAll();
}

}  // namespace

bool ReviewService::_canReview() const {
    return Param(ParamKey::can_review_Android) != 0.0f;
}

bool ReviewService::_canReviewAfterUpdate() const {
    return Param(ParamKey::after_update_can_review_Android) != 0.0f;
}

void ReviewService::SetEnabledReview(bool enable) {
    Edit([&](PlayerInfoDTO& r) { r.EnableReview = enable; });
}

void ReviewService::SetEnabledFirstReview(bool enable) {
    Edit([&](PlayerInfoDTO& r) { r.IsFirstReview = enable; });
}

void ReviewService::IncreaseClearCountForReview() {
    Edit([](PlayerInfoDTO& r) {
        // Stops at the largest int, because one more step would be signed overflow.
        if (r.ClearCountForReview < std::numeric_limits<int>::max()) ++r.ClearCountForReview;
    });
}

bool ReviewService::ShouldShowReview() const {
    if (!_canReview()) return false;
    const PlayerInfoDTO* row = Singleton<DBModel>::I().Player.PlayerInfo.Value();
    if (!row || !row->EnableReview || !row->IsFirstReview) return false;
    // With a threshold of 3, a count of 2 fails and 3 passes; a missing keyword reads 0 and passes
    // at once.
    return Param(ParamKey::clear_count_for_review) <= static_cast<float>(row->ClearCountForReview);
}

engine::Task<void> ReviewService::ShowAndroidReview() {
    // Named futures, not temporaries inside co_await: GCC 12 may destroy such temporaries twice.
    auto& store = platform::sdk::review();
    const engine::Future<platform::sdk::ReviewInfoResult> request = store.requestReviewFlow();
    const platform::sdk::ReviewInfoResult info = co_await request;
    if (!info.ok()) co_return;
    const engine::Future<platform::sdk::ReviewLaunchResult> launch = store.launchReviewFlow(info.value());
    co_await launch;
}
