#pragma once
// The paged list of normal skins: a page (SkinList) per six skins on the paged scroller, and a
// row of page dots under it, the selected page's dot white and the others grey.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/PagedScroller.h"
#include "game/screens/skin/SkinData.h"

class SkinScrollView : public engine::Component {
public:
    static constexpr engine::Vec4 SelectedDotColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Vec4 DotColor{0.5f, 0.5f, 0.5f, 1.0f};

    // Set by the scene; the scroller's page template is the page.
    engine::Ref<engine::PagedScroller> scroller;
    std::shared_ptr<engine::Prefab> skinIndex;  // a page dot
    engine::Ref<engine::Transform> _pageGroup;
    std::vector<engine::Ref<engine::Image>> _pageList;

    void UpdateData(std::vector<SkinData> items);
    // Jumps to the page without animation and marks its dot.
    void SelectCell(int index);
    void UpdateSelection(int index);
    void DestoryIndex();
    void GenerateIndex(int count);

    // The data of page `index`; null outside the list.
    const SkinData* ItemAt(int index) const;
    int ItemCount() const { return static_cast<int>(_items.size()); }

protected:
    void start() override;

private:
    std::vector<SkinData> _items;
};
