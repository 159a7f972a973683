/*
 * Tween and wait helpers that keep no state of their own: each works on the transforms it is
 * given. ShowAdReadiness polls the ad service and swaps two images. SinkButton turns a depth into
 * a target height and hands over to MoveButton, which clears the button's running tweens first, so
 * the latest press or release wins.
 */
#include "game/race/item/RewardItemParts.h"

#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/services/ads/AdService.h"
#include "game/services/manager/Service.h"

namespace RewardItemParts {

namespace {
bool IsRewardReady() {
    auto ad = Service::Ad();
    // No ad service counts as not ready, so the loading image spins on.
    return ad && ad->IsRewardReady();
}
}  // namespace

void Spin(engine::Transform& part, double secondsPerTurn) {
    engine::tw::localRotate(part, {0.0f, 360.0f, 0.0f}, secondsPerTurn, engine::tw::RotateMode::Add)
        .ease(engine::tw::Ease::Linear)
        .loops(-1, engine::tw::LoopType::Restart);
}

engine::Task<void> ShowAdReadiness(engine::Ref<engine::Transform> loadingImage,
                                   engine::Ref<engine::Transform> rewardIcon) {
    if (rewardIcon) rewardIcon->gameObject().setActive(false);
    if (loadingImage) {
        loadingImage->gameObject().setActive(true);
        Spin(*loadingImage, RollSeconds);
    }
    auto ready = engine::task::waitUntil([] { return IsRewardReady(); });
    co_await std::move(ready);
    // Tested again because the object may have gone during the wait. The spin loops endlessly, so
    // it has to be killed.
    if (loadingImage) {
        engine::tw::killAll(*loadingImage);
        loadingImage->gameObject().setActive(false);
    }
    if (rewardIcon) rewardIcon->gameObject().setActive(true);
}

void MoveButton(engine::Ref<engine::Transform> button, float y, double seconds,
                std::function<void()> onArrived) {
    if (!button) return;
    engine::tw::killAll(*button);
    engine::tw::localMoveY(*button, y, seconds).onComplete([onArrived = std::move(onArrived)] {
        if (onArrived) onArrived();
    });
}

void SinkButton(engine::Ref<engine::Transform> button, float depth, double seconds,
                std::function<void()> onArrived) {
    if (!button) return;
    // The depth is added, so a negative one lowers the button: from 0.5 with -0.2 the target is
    // 0.3.
    MoveButton(button, button->localPosition().y + depth, seconds, std::move(onArrived));
}

void HideItem(engine::Transform& item) {
    auto target = item.ref();
    engine::tw::scale(item, 0.0f, 0.5).ease(engine::tw::Ease::InBack).onComplete([target] {
        if (target) target->gameObject().setActive(false);
    });
}

}  // namespace RewardItemParts
