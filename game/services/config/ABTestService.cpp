/*
 * Looks up each feature switch in the AbTest table during construction and keeps the answers in
 * members.
 */
#include "game/services/config/ABTestService.h"

#include "game/data/model/DBModel.h"

// IsDuringABTest runs here before all members are set, so it must not read them.
ABTestService::ABTestService()
    : isDisplayCharaName_(IsDuringABTest(DisplayCharaNameKey)),
      isShowCoinEffectAfterFlag_(IsDuringABTest(ShowCoinEffectAfterFlagKey)),
      isShowAdTimer_(IsDuringABTest(ShowAdTimerKey)),
      isAutoNextStage_(IsDuringABTest(AutoNextStageKey)),
      isShowAppOpenAd_(IsDuringABTest(ShowAppOpenAdKey)),
      isWarpNpcPickupRateChange_(IsDuringABTest(WarpNpcPickupRateChangeKey)) {}

bool ABTestService::IsDuringABTest(std::string_view key) const {
    for (const AbTestDTO& row : Singleton<DBModel>::I().Game.AbTest.Values()) {
        // The first match decides, even if a later row with the same keyword differs.
        if (row.Keyword == key) return row.IsTest != 0;
    }
    return false;
}
