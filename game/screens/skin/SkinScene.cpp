/*
 * Builds the skin screen in code from templates and registers the classes and the scene builder it
 * needs. Register has to run before the scene is loaded, as it supplies both the builder and the
 * classes behind the page, cell and popup templates. The build creates a canvas, hangs the tabs,
 * list and buttons under it while storing them in the view, and finally makes the presenter that
 * works with that view. A template that fails to load costs only its own part, since the helpers
 * then return empty references.
 */
#include "game/screens/skin/SkinScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/LayoutGroup.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/widgets/PagedScroller.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/content/screens/skin/SkinScreenTemplates.h"
#include "game/content/ui/UiKit.h"
#include "game/framework/popup/PopupCatalog.h"
#include "game/framework/popup/TemplateClassRegistry.h"
#include "game/framework/screen/WideScreenResize.h"
#include "game/screens/common/GameScenes.h"
#include "game/screens/skin/SkinList.h"
#include "game/screens/skin/SkinPresenter.h"
#include "game/screens/skin/SkinView.h"
#include "game/screens/skin/SpecialSkinPopup.h"

namespace {

using engine::Vec2;
using game::content::UiKit;
using game::content::screens::SkinScreenTemplates;

// Reference-canvas layout (640 x 1136, from the centre). The preview model stands in the upper
// middle of the screen, from about +90 up: the parts below it keep clear of it.
constexpr float kTabsY = 6.0f;
// The tabs stand at -200, 0 and 200 on one line.
constexpr float kTabsDX = 200.0f;
constexpr Vec2 kPanelSize{620.0f, 340.0f};
// Centre of a panel 340 high, so it runs from -30 down to -370: below the tabs, and above the page
// dots.
constexpr float kPanelY = -200.0f;
// The dot row is 24 high, so it spans -376 to -400 and leaves 6 units below the panel.
constexpr float kDotsY = -388.0f;
// Above the banner strip at the bottom of the screen.
constexpr Vec2 kUnlockAt{-140.0f, -448.0f};
// Mirrors the unlock button across the centre line, at the same height.
constexpr Vec2 kPurchaseAt{140.0f, -448.0f};
constexpr engine::Vec4 kPanelColor{0.08f, 0.1f, 0.16f, 0.82f};

// Makes a copy of a template under the parent, then names and positions it. If that fails it logs
// the path and returns an empty reference, which callers have to check.
engine::Ref<engine::GameObject> Place(const char* path, engine::Transform& parent, std::string name,
                                      Vec2 at) {
    auto go = engine::instantiate(engine::Resources::load<engine::Prefab>(path), parent.ref());
    if (!go) {
        engine::log::warn(std::string("skin screen: no template ") + path);
        return go;
    }
    go->setName(std::move(name));
    UiKit::RectOf(*go).setAnchoredPosition(at);
    return go;
}

// Passes an empty reference through, so the result of Place can be handed in unchecked.
engine::Ref<engine::Button> ButtonOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->getComponent<engine::Button>() : engine::Ref<engine::Button>();
}

// Makes one tab and hands its underline back through the last parameter, which stays untouched if
// the tab or the line is missing. The tab class is added here and is not part of the template
// registrations below.
engine::Ref<SkinTabButton> Tab(engine::Transform& parent, const char* name, const char* label, float x,
                               bool underlined, engine::Ref<engine::GameObject>& underline) {
    auto go = Place(SkinScreenTemplates::TabPath, parent, name, {x, kTabsY});
    if (!go) return {};
    auto tab = go->addComponent<SkinTabButton>();
    if (auto text = go->transform().find("Text"))
        text->gameObject().getComponent<engine::Text>()->setText(label);
    if (auto line = go->transform().find("UnderLine")) {
        underline = line->gameObject().ref();
        underline->setActive(underlined);
    }
    return tab;
}

// Builds the panel, the scrolling viewport inside it and the dot row, and links them through the
// scroll view component. The dots hang from the canvas and not from the panel, because they sit
// below its edge.
void BuildList(engine::Transform& canvas, SkinView& view) {
    auto panel = UiKit::Panel(canvas, "ScrollPanel", kPanelSize, {0, kPanelY}, kPanelColor);
    view._scrollPanel = panel->gameObject().ref();

    auto viewport = UiKit::Node(panel->transform(), "ScrollView", SkinScreenTemplates::PageSize);
    auto drag = viewport->addComponent<engine::Image>();  // the whole list takes the drag
    // Invisible, yet still there to receive the pointer between and around the cells.
    drag->color = UiKit::Colors::Clear;
    // Cuts off the neighbouring pages at the viewport's edge while they slide past.
    viewport->addComponent<engine::RectMask>();
    auto scroller = viewport->addComponent<engine::PagedScroller>();
    scroller->placePages = true;
    // The same path is registered for SkinList, so each page the scroller makes comes with the
    // class that fills it.
    scroller->pageTemplate = engine::Resources::load<engine::Prefab>(SkinScreenTemplates::PagePath);
    auto list = viewport->addComponent<SkinScrollView>();
    list->scroller = scroller;
    list->skinIndex = engine::Resources::load<engine::Prefab>(SkinScreenTemplates::DotPath);

    // Starts with no width; fitContent below sizes the row to its dots, so it stays centred for
    // any number of pages.
    auto dots = UiKit::Node(canvas, "PageGroup", {0, 24}, {0, kDotsY});
    auto row = dots->addComponent<engine::HorizontalLayout>();
    row->spacing = 14.0f;
    row->childAlignment = engine::LayoutGroup::Align::Center;
    row->fitContent = true;
    list->_pageGroup = dots->transform().ref();
    view._scrollView = list;
}

}  // namespace

void SkinScene::Register() {
    TemplateClassRegistry::Set<SkinList>(SkinScreenTemplates::PagePath);
    TemplateClassRegistry::Set<SkinCell>(SkinScreenTemplates::CellPath);
    TemplateClassRegistry::Set<SpecialSkinPopup>(PopupCatalog::ResourcePathOf(Popup::SpecialSkinPopup));
    // The scene has no content of its own to load: loading it by this name runs Build. The
    // returned presenter is not needed here.
    GameScenes::Register(std::string(GlobalSceneName::Skin), [](engine::Scene&) { Build(); });
}

engine::Ref<SkinPresenter> SkinScene::Build() {
    // One build, the canvas first: the presenter, made last, wakes (and opens the screen) once
    // every part is awake.
    engine::Ref<SkinPresenter> presenter;
    engine::buildHierarchy([&presenter] { return BuildParts(presenter); });
    return presenter;
}

// Returns the canvas object as the root of the build and the presenter through the parameter. The
// presenter is an object of its own, not a child of the canvas.
engine::Ref<engine::GameObject> SkinScene::BuildParts(engine::Ref<SkinPresenter>& presenter) {
    auto canvasObj = engine::ui::createObject("SkinCanvas");
    auto canvas = canvasObj->addComponent<engine::Canvas>();
    // Needed because this scene is added on top of the running race, whose own canvases stay
    // alive.
    canvas->sortOrder = CanvasSortOrder;
    canvasObj->addComponent<engine::CanvasScaler>();
    canvasObj->addComponent<WideScreenResize>();  // the list and its buttons stay on a wide window
    engine::Transform& t = canvasObj->transform();
    // Taps on the screen's empty parts stay off the race's joystick underneath.
    UiKit::Fill(t, "Blocker")->addComponent<engine::Image>()->color = UiKit::Colors::Clear;

    auto view = canvasObj->addComponent<SkinView>();
    if (auto back = Place(SkinScreenTemplates::BackButtonPath, t, "BackBtn", {0, 0})) {
        // Replaces the centred position Place has just given: the button is tied to the top left
        // corner, 20 in and 124 down, and keeps to it when the canvas changes size.
        UiKit::Anchor(*back, {0.0f, 1.0f}, {20, -124});
        view->BackBtn = ButtonOf(back);
    }
    // Only the first tab starts underlined, so the screen opens with the normal skins marked as
    // chosen.
    view->_normalTabBtn = Tab(t, "NormalTab", "Normal", -kTabsDX, true, view->_normalUnderOutLine);
    view->_specialTabBtn = Tab(t, "SpecialTab", "Special", 0.0f, false, view->_specialUnderOutLine);
    view->_itemTabBtn = Tab(t, "ItemTab", "Item", kTabsDX, false, view->_itemUnderOutLine);
    BuildList(t, *view);

    view->UnlockSkinBtn =
        ButtonOf(Place(SkinScreenTemplates::UnlockButtonPath, t, "UnlockSkinBtn", kUnlockAt));
    // Shares template and place with the skin unlock button, so only one of the two may be visible
    // at a time; this one starts hidden.
    auto item = Place(SkinScreenTemplates::UnlockButtonPath, t, "UnlockItemBtn", kUnlockAt);
    view->UnlockItemBtn = ButtonOf(item);
    if (item) item->setActive(false);
    auto purchase = Place(SkinScreenTemplates::PurchaseButtonPath, t, "PurchaseSkinBtn", kPurchaseAt);
    view->PurchaseSkinBtn = ButtonOf(purchase);
    // The price label is a template of its own, set into the button's "Price" node. If the button
    // or the node is missing, CoinText stays empty.
    if (auto holder = purchase ? purchase->transform().find("Price") : engine::Ref<engine::Transform>())
        if (auto price = Place(SkinScreenTemplates::PriceLabelPath, *holder, "CoinText", {0, 0}))
            view->CoinText = price->getComponent<engine::Text>();

    presenter = engine::GameObject::create("SkinPresenter")->addComponent<SkinPresenter>();
    // Has to be set before the build ends, because the presenter's awake step reads the view to
    // fill it and to wire its buttons.
    presenter->_view = view;
    return canvasObj;
}
