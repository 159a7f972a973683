#include "game/screens/skin/SkinScrollView.h"

#include "engine/core/GameObject.h"

void SkinScrollView::start() {
    // Pages follow the scroll position by themselves (the scroller tells each one where it stands).
    if (scroller)
        scroller->onSelectionChanged().subscribe([this](int index) { UpdateSelection(index); }).addTo(*this);
}

const SkinData* SkinScrollView::ItemAt(int index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return &_items[static_cast<size_t>(index)];
}

void SkinScrollView::UpdateData(std::vector<SkinData> items) {
    _items = std::move(items);
    if (scroller) scroller->setCount(ItemCount());
    DestoryIndex();
    GenerateIndex(ItemCount());
}

void SkinScrollView::DestoryIndex() {
    if (_pageGroup)
        for (const auto& child : _pageGroup->children()) {
            // Out of the row's layout at once; the object itself goes at the end of the frame.
            child->gameObject().setActive(false);
            engine::destroy(child->gameObject().ref());
        }
    _pageList.clear();
}

void SkinScrollView::GenerateIndex(int count) {
    if (!_pageGroup || !skinIndex) return;
    for (int i = 0; i < count; ++i) {
        auto dot = engine::instantiate(skinIndex, _pageGroup);
        if (!dot) return;
        _pageList.push_back(dot->getComponent<engine::Image>());
    }
}

void SkinScrollView::SelectCell(int index) {
    if (scroller) scroller->jumpTo(index);
    UpdateSelection(index);
}

void SkinScrollView::UpdateSelection(int index) {
    for (size_t i = 0; i < _pageList.size(); ++i)
        if (_pageList[i]) _pageList[i]->color = static_cast<int>(i) == index ? SelectedDotColor : DotColor;
}
