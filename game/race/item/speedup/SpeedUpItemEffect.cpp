/*
 * Offers a rewarded ad at the touch and, on its reward, turns on the speed flag, ski board and
 * particles, which the effect's end turns off again. The duration is read once, at initialisation.
 */
#include "game/race/item/speedup/SpeedUpItemEffect.h"

#include "engine/task/Waits.h"
#include "game/base/constants/ParamKey.h"
#include "game/race/common/RaceParam.h"
#include "game/race/item/InGameUtility.h"
#include "game/race/item/ItemBase.h"
#include "game/race/view/CharacterSkin.h"
#include "game/race/view/CharacterView.h"
#include "game/services/ads/AdService.h"
#include "game/services/manager/Service.h"

void SpeedUpItemEffect::OnInitialize() {
    IsSpeedUp = false;
    _activeTime = game::race::RaceParam::Get(ParamKey::move_speedup_time);
}

void SpeedUpItemEffect::OnInvokeEffect(engine::Ref<ItemBase> item) {
    auto ad = Service::Ad();
    // A runner already sped up, or without a ready ad, gets no offer.
    if (IsSpeedUp || !ad || !ad->IsRewardReady()) return;
    // The ad may end after the runner has gone: the action holds the effect weakly.
    std::weak_ptr<ItemsEffectBase> weak = weak_from_this();
    InGameUtility::PlayInGameRewardVideoAd(
        RewardType::SpeedUp,
        [weak, item] {
            if (auto self = std::static_pointer_cast<SpeedUpItemEffect>(weak.lock())) self->OnRewarded(item);
        },
        nullptr);
}

void SpeedUpItemEffect::OnRewarded(engine::Ref<ItemBase> item) {
    IsSpeedUp = true;
    if (item) item->OnSucceedToAcquisition();
    if (auto view = GetCharacterView()) {
        if (view->Skin) view->Skin->ShowSkiBoard();
        view->PlaySpeedUpParticle();
    }
}

engine::Task<void> SpeedUpItemEffect::EffectEndCondition(engine::Ref<ItemBase>, engine::CancelToken) {
    // The wait does not depend on the reward: one that comes later does not restart it.
    co_await engine::task::delay(_activeTime);
}

// This also runs when no reward came, so clearing the flag and hiding the board must be harmless
// then.
void SpeedUpItemEffect::OnExpireEffect(engine::Ref<ItemBase>) {
    IsSpeedUp = false;
    if (auto view = GetCharacterView()) {
        if (view->Skin) view->Skin->HideSkiBoard();
        view->StopSpeedUpParticle();
    }
}
