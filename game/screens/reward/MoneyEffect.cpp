/*
 * Makes coin copies under this component's object and runs them through one tween sequence:
 * scatter, flight, callback, destruction. PlayEffect builds a coin and hands it to MoveEffect,
 * which also takes an object made elsewhere. No list of coins is kept: ActiveCount finds them by
 * the name CopyCoin gave them, so both must use the same constant.
 */
#include "game/screens/reward/MoneyEffect.h"

#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"

namespace {

constexpr const char* CoinName = "MoneyCoin";

}  // namespace

engine::Ref<engine::GameObject> MoneyEffect::CopyCoin() {
    auto go = engine::ui::createObject(CoinName, gameObject().transform().ref());
    auto rt = go->getComponent<engine::RectTransform>();
    auto image = go->addComponent<engine::Image>();
    // A coin flying over a button must not take the tap meant for that button.
    image->raycastTarget = false;
    if (_coinImage) {
        if (auto source = _coinImage->getComponent<engine::RectTransform>())
            rt->setSizeDelta(source->sizeDelta());
        image->color = _coinImage->color;
        image->sprite = _coinImage->sprite;
    }
    return go;
}

void MoneyEffect::PlayEffect(Action callBack) {
    auto coin = CopyCoin();
    if (_startUIPos) coin->transform().setLocalPosition(_startUIPos->localPosition());
    MoveEffect(coin, std::move(callBack));
}

void MoneyEffect::MoveEffect(engine::Ref<engine::GameObject> effect, Action callBack) {
    if (!effect) return;
    auto& random = engine::Random::stream("ui");
    const float x = random.rangeFloat(_minX, _maxX);
    const float y = random.rangeFloat(_minY, _maxY);
    const engine::Vec3 start = _startUIPos ? _startUIPos->position() : effect->transform().position();
    // Without an end point the coin returns to its start: from x = 100 with a drawn offset of -50
    // it scatters to 50, then flies back to 100.
    const engine::Vec3 end = _endUIPos ? _endUIPos->position() : start;
    engine::Transform& tr = effect->transform();
    engine::tw::sequence()
        .append(engine::tw::move(tr, start + engine::Vec3(x, y, 0.0f), ScatterSeconds)
                    .ease(engine::tw::Ease::OutQuad))
        .append(engine::tw::move(tr, end, FlySeconds).ease(engine::tw::Ease::InExpo))
        .appendCallback([effect, callBack = std::move(callBack)] {
            // The callback runs before the destruction, so an ActiveCount asked from inside it
            // still includes this coin.
            if (callBack) callBack();
            if (effect) engine::destroy(effect);
        })
        .bindTo(lifetime())
        .play();
}

int MoneyEffect::ActiveCount() const {
    int n = 0;
    // A coin already marked for destruction may still be listed as a child, so the mark is tested
    // too.
    for (auto& child : gameObject().children())
        if (child->name() == CoinName && !child->destroyRequested()) ++n;
    return n;
}
