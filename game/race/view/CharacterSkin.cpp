/*
 * Hangs a copy of the ski board under each foot and switches the two as a pair. Initialize must
 * run first and only once, since each call makes new copies; if either board is missing, showing
 * and hiding do nothing.
 */
#include "game/race/view/CharacterSkin.h"

#include "engine/core/GameObject.h"

void CharacterSkin::Initialize() {
    if (!_skiBoard) return;
    if (_footLeft) {
        _skiBoardLeft = engine::instantiate(_skiBoard, _footLeft);
        if (_skiBoardLeft) _skiBoardLeft->transform().setLocalEulerAngles({0.0f, -90.0f, 0.0f});
    }
    if (_footRight) {
        _skiBoardRight = engine::instantiate(_skiBoard, _footRight);
        if (_skiBoardRight) _skiBoardRight->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
}

void CharacterSkin::ShowSkiBoard() {
    if (!_skiBoardLeft || !_skiBoardRight) return;
    _skiBoardLeft->setActive(true);
    _skiBoardRight->setActive(true);
}

void CharacterSkin::HideSkiBoard() {
    if (!_skiBoardLeft || !_skiBoardRight) return;
    _skiBoardLeft->setActive(false);
    _skiBoardRight->setActive(false);
}
