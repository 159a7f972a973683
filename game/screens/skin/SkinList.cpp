/*
 * Fills a page's six cells from the skin data of the view above it and poses the page by its
 * scroll position. The scroller drives both: an index picks the data, a position picks the moment
 * of the animation.
 */
#include "game/screens/skin/SkinList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/screens/skin/SkinScrollView.h"

namespace {
constexpr const char* kScrollState = "scroll";
}

void SkinList::awake() {
    animator = getComponent<engine::Animator>();
    for (int i = 0; i < CellCount; ++i)
        if (auto t = transform().find("Cell" + std::to_string(i)))
            _skinCells[static_cast<size_t>(i)] = t->gameObject().getComponent<SkinCell>();
}

// The animator cannot be posed while inactive, so the last stored position is applied again when
// the page comes back.
void SkinList::onEnable() {
    UpdatePosition(currentPosition);
}

void SkinList::updateContent(int index) {
    auto view = getComponentInParent<SkinScrollView>();
    if (!view) return;
    if (const SkinData* data = view->ItemAt(index)) UpdateContent(*data);
}

void SkinList::UpdateContent(const SkinData& itemData) {
    for (size_t i = 0; i < _skinCells.size(); ++i) {
        auto& cell = _skinCells[i];
        if (!cell) continue;
        if (i < itemData.SkinList.size()) {
            cell->gameObject().setActive(true);
            cell->Init(itemData.SkinList[i], itemData.OnClick);
        } else {
            // Pages are reused, so leftover cells are hidden: with four skins, cells 0 to 3 are
            // filled and 4 and 5 switched off.
            cell->gameObject().setActive(false);
        }
    }
}

void SkinList::UpdatePosition(float position) {
    // Stored before the check below, so a position that arrives while the animator is inactive is
    // not lost.
    currentPosition = position;
    if (!animator || !animator->isActiveAndEnabled()) return;
    animator->play(kScrollState, 0, position);
    // Speed zero holds the state at the given point, so a position of 0.5 stays halfway through it
    // until the next call.
    animator->setSpeed(0.0f);
}
