/*
 * Finds a tab's parts in awake and fills them in Init, which must come later: a part not yet found
 * is skipped silently.
 */
#include "game/screens/skin/SkinTabButton.h"

#include "engine/core/GameObject.h"

void SkinTabButton::awake() {
    _mainColor = getComponent<engine::Image>();
    _btn = getComponent<engine::Button>();
    if (auto t = transform().find("Text")) _text = t->gameObject().getComponent<engine::Text>();
}

void SkinTabButton::Init(std::function<void()> onClick, engine::Vec4 mainColor, engine::Vec4 textColor) {
    if (_btn) {
        // Drops the previous action, so a repeated Init does not run two on one tap.
        _btn->removeAllListeners();
        _btn->clickSignal().addListener(
            [onClick = std::move(onClick)] {
                if (onClick) onClick();
            },
            lifetime());
    }
    if (_mainColor) _mainColor->color = mainColor;
    if (_text) _text->color = textColor;
}
