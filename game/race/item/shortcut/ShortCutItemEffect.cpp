/*
 * Links a touched short-cut item to the portal walk and to the runner's arrival on the next field.
 * Initialising adds the walk state to the runner's object and hooks its end to OnFinishedMoving. A
 * touch may offer the ad, the reward switches the state, and the walk's end updates the model
 * before going back to Normal.
 */
#include "game/race/item/shortcut/ShortCutItemEffect.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceContext.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/item/InGameUtility.h"
#include "game/race/item/shortcut/ShortCutItem.h"
#include "game/race/item/shortcut/ShortCutState.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/view/CharacterView.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"

namespace {
constexpr int kUpperLayer = 1;

// An index outside the list gives an empty reference, so a level past the end is not read.
template <class T>
engine::Ref<T> At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]
                                                               : engine::Ref<T>();
}
}  // namespace

void ShortCutItemEffect::OnInitialize() {
    auto view = GetCharacterView();
    if (!view) return;
    auto state = view->gameObject().addComponent<ShortCutState>();
    // Init comes before AddState, so the model receives a state that already has its arguments.
    state->Init(StateArgs, CharacterStateType::ShortCut);
    GetCharacterModel().AddState(CharacterStateType::ShortCut, state);
    state->_onFinishedMoving = [this] { OnFinishedMoving(); };
}

void ShortCutItemEffect::OnInvokeEffect(engine::Ref<ItemBase> item) {
    CharacterModel& model = GetCharacterModel();
    // The same test as in the item's OnHit, so a button that did not sink offers no ad and starts
    // no animation.
    if (!ShortCutItem::PortalPairOf(model.FieldLevel.value())) return;
    auto ad = Service::Ad();
    if (ad && ad->IsRewardReady()) {
        // The ad may end after the runner has gone: the action holds the effect weakly.
        std::weak_ptr<ItemsEffectBase> weak = weak_from_this();
        InGameUtility::PlayInGameRewardVideoAd(
            RewardType::ShortCut,
            [weak, item] {
                if (auto self = std::static_pointer_cast<ShortCutItemEffect>(weak.lock()))
                    self->OnRewarded(item);
            },
            nullptr);
    }
    // Reached with or without an ad: the upper layer pushes while the base layer skates or runs.
    if (auto animator = GetCharacterAnimator()) {
        animator->SetUpperLayerWeight(1.0f);
        if (animator->Animator) animator->Animator->play(std::string(AnimatorStateName::Push), kUpperLayer);
        animator->Play(model.IsSpeedUp() ? AnimatorStateName::Skate : AnimatorStateName::Run);
    }
}

void ShortCutItemEffect::OnRewarded(engine::Ref<ItemBase> item) {
    GetCharacterModel().SetState(CharacterStateType::ShortCut);
    if (item) item->OnSucceedToAcquisition();
}

engine::Task<void> ShortCutItemEffect::EffectEndCondition(engine::Ref<ItemBase>, engine::CancelToken) {
    // The condition already holds in any state but ShortCut, so without a reward there is no walk
    // to wait for.
    auto left = engine::task::waitUntil(
        [this] { return GetCharacterModel().CurrentStateType.value() != CharacterStateType::ShortCut; });
    co_await std::move(left);
}

void ShortCutItemEffect::OnFinishedMoving() {
    CharacterModel& model = GetCharacterModel();
    // Level, field and gimmick must move on together: from level 2, the level becomes 3 and both
    // lists are read at index 3.
    model.SetFieldLevel(model.FieldLevel.value() + 1);
    const int level = model.FieldLevel.value();
    if (model.IsPlayer)
        if (auto analytics = Service::Analytics())
            analytics->SendGimmickCount(game::race::CurrentStageNum(), level);
    auto stage = StageManager::I();
    model.CurrentField = stage ? At(stage->FieldList, level) : engine::Ref<Field>();
    model.CurrentGimmick = At(model.MyGimmickList, level);
    // Normal comes last, when the model already describes the new field.
    model.SetState(CharacterStateType::Normal);
}
