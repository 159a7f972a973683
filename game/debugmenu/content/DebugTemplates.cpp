/*
 * Builds the debug menu's objects in code and registers each builder as a prefab under the debug
 * resource path, so that DebugListView and CreateCanvas can load them by name. The row builders
 * share BeginRow, which makes the bar, the button and the title, and then add their own parts at
 * the right edge. Each builder also fills the public references of the component it adds, because
 * the list and menu code works through those and not by searching for children. The canvas builder
 * ties the main menu, its sub-menus and the node their lists open under together.
 */
#include "game/debugmenu/content/DebugTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/LayoutGroup.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/base/constants/ResourcesData.h"
#include "game/base/resource/QFResource.h"
#include "game/content/ui/UiKit.h"
#include "game/debugmenu/list/DebugChangeValueItem.h"
#include "game/debugmenu/list/DebugInputFIeldItem.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/debugmenu/list/DebugToggleItem.h"
#include "game/debugmenu/menus/Ad.h"
#include "game/debugmenu/menus/Crashlytics.h"
#include "game/debugmenu/menus/InGame.h"
#include "game/debugmenu/menus/ManualTimeMenu.h"
#include "game/debugmenu/menus/MasterData.h"
#include "game/debugmenu/menus/Player.h"
#include "game/debugmenu/menus/Time.h"
#include "game/debugmenu/presenter/DebugPresenter.h"
#include "game/debugmenu/presenter/MainMenu.h"

namespace DebugMenu {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using game::content::UiKit;
using C = UiKit::Colors;

// Red, green, blue and alpha; at 0.97 a trace of the screen still shows through the panel.
constexpr Vec4 kPanel{0.08f, 0.09f, 0.13f, 0.97f};
constexpr Vec4 kRow{0.22f, 0.25f, 0.34f, 1.0f};
// Dark like the lists, unlike every game button.
constexpr Vec4 kDebugButton{0.1f, 0.11f, 0.15f, 1.0f};
// Below the DEBUG button, so that it stays in reach while lists are open.
constexpr Vec2 kListSize{610, 750};
// As wide as the list's viewport (610 - 30 = 580), so a row fills it from side to side.
constexpr Vec2 kRowSize{580, 76};
constexpr float kTitleSize = 26.0f;
constexpr float kTitleInset = 20.0f;

// A row's bar, button and left-aligned title of `titleWidth`.
template <class T>
engine::Ref<T> BeginRow(GameObject& root, float titleWidth) {
    auto& rt = UiKit::RectOf(root);
    rt.setSizeDelta(kRowSize);
    auto bar = root.addComponent<engine::Image>();
    bar->color = kRow;
    auto row = root.addComponent<T>();
    // Bar and button share the root object, so the button belongs to the whole row and not to a
    // child.
    row->_btn = root.addComponent<engine::Button>();
    row->_title = UiKit::Label(root.transform(), "Title", "", {titleWidth, kRowSize.y}, {0, 0}, kTitleSize,
                               engine::TextAlignment::MiddleLeft, C::White);
    // Offsets count from the anchor point, here the middle of the left edge; right-hand parts
    // therefore use negative x.
    UiKit::Anchor(row->_title->gameObject(), {0.0f, 0.5f}, {kTitleInset, 0});
    return row;
}

void BuildItem(GameObject& root) {
    // 580 - 2 * 20 = 540: the title takes the full width between both insets.
    BeginRow<DebugItem>(root, kRowSize.x - 2 * kTitleInset);
}

void BuildToggleItem(GameObject& root) {
    // The 72 units taken off hold the 56 wide switch and a gap of 16, leaving 468 for the title.
    auto row = BeginRow<DebugToggleItem>(root, kRowSize.x - 2 * kTitleInset - 72);
    // The row's button flips the switch, so the switch itself takes no taps.
    auto node = UiKit::Node(root.transform(), "Toggle", {56, 56});
    UiKit::Anchor(*node, {1.0f, 0.5f}, {-kTitleInset, 0});
    row->_toggle = node->addComponent<engine::Toggle>();
    auto box = UiKit::Panel(node->transform(), "Box", {56, 56}, {0, 0}, C::No);
    auto check = UiKit::Panel(box->transform(), "Checkmark", {36, 36}, {0, 0}, C::Yes);
    row->_toggle->graphic = check->gameObject().ref();
    // Hidden to match a switch that starts off; the list sets the real state when it adds the row.
    check->gameObject().setActive(false);
}

void BuildInputFieldItem(GameObject& root) {
    // The title ends at 20 + 320 = 340 and the 210 wide field begins at 580 - 20 - 210 = 350, so a
    // longer title would run into the field.
    auto row = BeginRow<DebugInputFIeldItem>(root, 320);
    row->_input = UiKit::MakeInputField(root.transform(), "InputField", {210, 56}, {0, 0}, false);
    UiKit::Anchor(row->_input->gameObject(), {1.0f, 0.5f}, {-kTitleInset, 0});
}

void BuildChangeValueItem(GameObject& root) {
    auto row = BeginRow<DebugChangeValueItem>(root, 360);
    auto minus = UiKit::MakeButton(root.transform(), "MinusButton", "\xE2\x88\x92", {80, 60}, {0, 0},
                                   C::Close, "Label", 40.0f);
    // 96 is the plus button's width of 80 and a gap of 16, which puts minus just left of plus.
    UiKit::Anchor(minus.button->gameObject(), {1.0f, 0.5f}, {-kTitleInset - 96, 0});
    auto plus =
        UiKit::MakeButton(root.transform(), "PlusButton", "+", {80, 60}, {0, 0}, C::Yes, "Label", 40.0f);
    UiKit::Anchor(plus.button->gameObject(), {1.0f, 0.5f}, {-kTitleInset, 0});
    // Both must be set: DebugListView leaves a row with either one missing unsubscribed.
    row->_minus = minus.button;
    row->_plus = plus.button;
}

void BuildList(GameObject& root) {
    auto& rt = UiKit::RectOf(root);
    rt.setSizeDelta(kListSize);
    // Stands on the middle of the bottom edge, raised by 24, so its top lies at 24 + 750 = 774.
    UiKit::Anchor(root, {0.5f, 0.0f}, {0, 24});
    auto panel = root.addComponent<engine::Image>();
    panel->color = kPanel;
    auto view = root.addComponent<DebugListView>();

    auto close = UiKit::MakeButton(root.transform(), "CloseButton", "\xC3\x97", {84, 64}, {0, 0}, C::Close,
                                   "Label", 44.0f);
    UiKit::Anchor(close.button->gameObject(), {1.0f, 1.0f}, {-12, -12});
    view->_closeBtn = close.button;

    // 580 by 650. Starting 88 below the top, it clears the close button, which ends at 12 + 64 =
    // 76, and leaves 12 free at the bottom (750 - 88 - 650).
    const Vec2 viewport{kListSize.x - 30, kListSize.y - 100};
    auto scrollImage = UiKit::Panel(root.transform(), "Scroll", viewport, {0, 0}, C::Clear, true);
    UiKit::Anchor(scrollImage->gameObject(), {0.5f, 1.0f}, {0, -88});
    // Clips the rows that are scrolled out of the viewport.
    scrollImage->gameObject().addComponent<engine::RectMask>();
    view->_scroll = scrollImage->gameObject().addComponent<engine::ScrollView>();
    // Starts with no height; the layout below fits it to its rows. Three rows need 3 * 76 + 2 * 8
    // = 244, apart from any padding.
    auto content = UiKit::Node(scrollImage->transform(), "Content", {viewport.x, 0});
    UiKit::Anchor(*content, {0.5f, 1.0f}, {0, 0});
    auto layout = content->addComponent<engine::VerticalLayout>();
    layout->spacing = 8.0f;
    layout->fitContent = true;
    layout->childAlignment = engine::LayoutGroup::Align::Center;
    // DebugListView puts new rows under this node and adds none while it is unset.
    view->_scroll->content = UiKit::RectOf(content);
}

void BuildCanvas(GameObject& root) {
    auto canvas = root.addComponent<engine::Canvas>();
    canvas->sortOrder = DebugTemplates::CanvasSortOrder;
    root.addComponent<engine::CanvasScaler>();
    root.addComponent<DebugPresenter>();
    auto main = root.addComponent<MainMenu>();

    // Every list opens here; the button is drawn over them.
    auto lists = UiKit::Fill(root.transform(), "Lists");
    // Set before the menus are made, as each of them is handed this same root below.
    main->Root = lists->transform().ref();

    // At the left edge below the home panel's name field and the popup canvas's corner overlays.
    auto button = UiKit::MakeButton(root.transform(), "DebugButton", "DEBUG", {112, 52}, {0, 0}, kDebugButton,
                                    "Label", 24.0f);
    button.label->bold = true;
    button.label->color = C::Coin;
    UiKit::Anchor(button.button->gameObject(), {0.0f, 1.0f}, {12, -300});
    main->_btn = button.button;

    auto time = root.addComponent<Time>();
    // Reached through the Time menu and absent from Menus, so the loop at the end does not cover
    // it and it gets its root by itself.
    time->_manualTimeMenu = root.addComponent<ManualTimeMenu>();
    time->_manualTimeMenu->SetRoot(main->Root);
    // A braced list is evaluated from left to right, so the components are added in the order
    // written; time already exists and is only listed.
    main->Menus = {root.addComponent<Ad>(),     root.addComponent<Crashlytics>(), root.addComponent<InGame>(),
                   root.addComponent<Player>(), root.addComponent<MasterData>(),  time};
    for (const auto& menu : main->Menus) menu->SetRoot(main->Root);
}

void Add(std::string_view name, engine::Prefab::Builder builder) {
    const std::string path =
        QFResource::FullPath(std::string(ResourcesData::Debug) + "/" + std::string(name));
    // A path that is already registered keeps its builder, which makes repeated calls harmless.
    if (!engine::PrefabRegistry::has(path)) engine::PrefabRegistry::add(path, std::move(builder));
}

}  // namespace

// Only stores the builders, so their order does not matter; the objects are made when a prefab is
// instantiated.
void DebugTemplates::Register() {
    Add(Menu::ListTemplate, BuildList);
    Add(DebugListView::ItemTemplate, BuildItem);
    Add(DebugListView::ToggleItemTemplate, BuildToggleItem);
    Add(DebugListView::InputFieldItemTemplate, BuildInputFieldItem);
    Add(DebugListView::ChangeValueItemTemplate, BuildChangeValueItem);
    Add(CanvasTemplate, BuildCanvas);
}

engine::Ref<engine::GameObject> DebugTemplates::CreateCanvas() {
    Register();
    return engine::instantiate(
        QFResource::LoadPrefab(std::string(ResourcesData::Debug) + "/" + std::string(CanvasTemplate)));
}

}  // namespace DebugMenu
