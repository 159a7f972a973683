#pragma once
// A page of the skin list: six cells, and the page animator whose "scroll" state is scrubbed by
// the page's place in the viewport (its look follows its scroll position). Pages are made and
// recycled by the list's paged scroller, which tells them which page they show and where they
// stand; a page reads its data from the SkinScrollView above it. Its parts are found by name
// when it wakes: Cell0..Cell5 (each a SkinCell).
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/PagedScrollerPage.h"
#include "game/screens/skin/SkinCell.h"
#include "game/screens/skin/SkinData.h"

class SkinList : public engine::Component, public engine::PagedScrollerPage {
public:
    static constexpr int CellCount = 6;

    engine::Ref<engine::Animator> animator;
    std::array<engine::Ref<SkinCell>, CellCount> _skinCells;
    float currentPosition = 0.0f;

    void UpdateContent(const SkinData& itemData);
    void UpdatePosition(float position);

    void updateContent(int index) override;
    void updatePosition(float position) override { UpdatePosition(position); }

protected:
    void awake() override;
    void onEnable() override;
};
