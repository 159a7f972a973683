/*
 * Builds the parts of the skin screen as prefabs, together with the animator controller that its
 * pages load by path. Each builder sizes the root it receives and hangs named children on it,
 * leaving behaviour to classes attached through the template slots. A page builds its cells with
 * the same function that serves the standalone cell prefab, so a change to the cell shows in both.
 * Round parts share one cached white sprite and differ only by tint. Registration can be repeated,
 * since paths already taken are skipped.
 */
#include "game/content/screens/skin/SkinScreenTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "game/content/ui/PixelPainter.h"
#include "game/content/ui/UiKit.h"
#include "game/framework/popup/TemplateClassRegistry.h"

namespace game::content::screens {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using C = UiKit::Colors;

constexpr Vec4 kTile{0.2f, 0.24f, 0.34f, 1.0f};
constexpr Vec4 kEquipped{0.2f, 0.75f, 0.35f, 1.0f};
constexpr Vec4 kUnlock{0.25f, 0.62f, 0.95f, 1.0f};
constexpr Vec4 kBack{0.3f, 0.33f, 0.42f, 1.0f};

// One round sprite for dots, badges and the coin: images tint it.
std::shared_ptr<engine::Sprite> RoundSprite() {
    // The cache is weak, so it does not keep the sprite alive by itself: once the last owner lets
    // go, lock() returns null and the next call paints it again.
    static std::weak_ptr<engine::Sprite> kept;
    if (auto s = kept.lock()) return s;
    PixelPainter p(64);
    p.Disc({32, 32}, 30.0f, C::White);
    auto s = p.sprite();
    s->texture->name = "SkinScreen/Round";
    kept = s;
    return s;
}

engine::Ref<engine::Image> Round(engine::Transform& parent, std::string name, float size, Vec2 pos,
                                 Vec4 color) {
    auto img = UiKit::Panel(parent, std::move(name), {size, size}, pos, color);
    // The sprite is painted white, so the panel's colour comes through the tint unchanged.
    img->sprite = RoundSprite();
    return img;
}

std::shared_ptr<engine::AnimatorController> MakePageController() {
    // The page's place in the viewport (0.5 in the middle) scrubs the state.
    auto clip = std::make_shared<engine::AnimationClip>("scroll");
    using P = engine::AnimProperty;
    // Width and height share the same keys, which keeps the page's proportions: 0.82 of full size
    // at either end, 1 in the middle.
    for (P p : {P::ScaleX, P::ScaleY})
        clip->curve("", p, {{0.0f, 0.82f}, {0.5f, 1.0f}, {1.0f, 0.82f}},
                    engine::AnimationClip::Interp::Smooth);
    // Fades with the same timing as the scaling, from 0.35 at the ends to 1 at 0.5.
    clip->curve("", P::Alpha, {{0.0f, 0.35f}, {0.5f, 1.0f}, {1.0f, 0.35f}});
    auto c = std::make_shared<engine::AnimatorController>("SkinList");
    auto& base = c->addLayer("Base Layer");
    base.addState("scroll", clip, 1.0, false);
    // The entry must match the name given to addState above.
    base.entry = "scroll";
    return c;
}

void BuildCell(GameObject& root) {
    UiKit::RectOf(root).setSizeDelta({150, 150});
    auto hit = root.addComponent<engine::Image>();
    // The root's image is invisible but covers the full 150 x 150, giving the button an area to be
    // hit on.
    hit->color = C::Clear;
    root.addComponent<engine::Button>();
    engine::Transform& t = root.transform();
    // The three stacked panels shrink from 150 to 138 to 128, so 6 units of outline and then 5
    // units of tile stay visible around the thumbnail. They rely on this order, as later children
    // draw over earlier ones.
    UiKit::Panel(t, "OutLine", {150, 150}, {0, 0}, C::White);
    UiKit::Panel(t, "Inner", {138, 138}, {0, 0}, kTile);
    UiKit::Panel(t, "Thumb", {128, 128}, {0, 0}, C::White);
    // The badge reaches 50 + 22 = 72 units from the centre, just inside the cell's half width of
    // 75.
    auto select = Round(t, "Select", 44, {50, 50}, kEquipped);
    UiKit::Label(select->transform(), "Mark", "\xE2\x9C\x94", {44, 44}, {0, 0}, 28.0f,
                 engine::TextAlignment::MiddleCenter, C::White);
    select->gameObject().setActive(false);
    auto question = UiKit::Label(t, "Quetion", "?", {128, 128}, {0, 0}, 80.0f,
                                 engine::TextAlignment::MiddleCenter, C::White);
    question->bold = true;
    question->gameObject().setActive(false);
    // Comes after the children, so that they already exist when a class is attached to the root.
    TemplateClassRegistry::AddTo(SkinScreenTemplates::CellPath, root);
}

void BuildPage(GameObject& root) {
    UiKit::RectOf(root).setSizeDelta(SkinScreenTemplates::PageSize);
    root.addComponent<engine::CanvasGroup>();
    auto animator = root.addComponent<engine::Animator>();
    // Unscaled time keeps the page animator independent of the game's time scale, for example
    // while the game is paused at 0.
    animator->setUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    animator->setController(
        engine::Resources::load<engine::AnimatorController>(SkinScreenTemplates::PageControllerPath));
    for (int i = 0; i < SkinScreenTemplates::CellsPerPage; ++i) {
        // The column is i % 3 - 1, and the first three cells take the upper row. Cell 5 gives 5 %
        // 3 - 1 = 1, so it sits at (190, -80). With 150 unit cells this leaves gaps of 40 across
        // and 10 down; another value of CellsPerPage needs a new row rule here.
        const Vec2 at{static_cast<float>(i % 3 - 1) * 190.0f, i < 3 ? 80.0f : -80.0f};
        auto cell = UiKit::Node(root.transform(), "Cell" + std::to_string(i), {150, 150}, at);
        BuildCell(*cell);
    }
    TemplateClassRegistry::AddTo(SkinScreenTemplates::PagePath, root);
}

void BuildDot(GameObject& root) {
    UiKit::RectOf(root).setSizeDelta({24, 24});
    auto img = root.addComponent<engine::Image>();
    img->sprite = RoundSprite();
    // Dots take no pointer hits, so they cannot block what lies beneath them.
    img->raycastTarget = false;
}

void BuildTab(GameObject& root) {
    UiKit::RectOf(root).setSizeDelta({190, 64});
    root.addComponent<engine::Image>()->color = C::No;
    root.addComponent<engine::Button>();
    // The text starts empty and sits 4 units high to make room for the underline, which spans -28
    // to -22 near the tab's lower edge at -32.
    UiKit::Label(root.transform(), "Text", "", {190, 64}, {0, 4}, 30.0f, engine::TextAlignment::MiddleCenter,
                 C::White)
        ->bold = true;
    UiKit::Panel(root.transform(), "UnderLine", {150, 6}, {0, -25}, C::White);
}

// A wide button of the screen: its colour, an icon on the left and room for its label.
engine::Transform& WideButton(GameObject& root, Vec4 color) {
    // The children of both wide buttons are placed for this width: a 58 wide icon at -78 ends at
    // -49, and a 150 wide label at 38 runs from -37 to 113, within the half width of 125.
    UiKit::RectOf(root).setSizeDelta({250, 80});
    root.addComponent<engine::Image>()->color = color;
    root.addComponent<engine::Button>();
    return root.transform();
}

void BuildUnlock(GameObject& root) {
    engine::Transform& t = WideButton(root, kUnlock);
    auto icon = UiKit::Panel(t, "VideoIcon", {58, 44}, {-78, 0}, C::White);
    // The play mark uses the button's own colour, so it looks cut out of the white icon.
    UiKit::Label(icon->transform(), "Play", "\xE2\x96\xB6", {58, 44}, {2, 0}, 28.0f,
                 engine::TextAlignment::MiddleCenter, kUnlock);
    UiKit::Label(t, "Label", "Unlock", {150, 80}, {38, 0}, 34.0f, engine::TextAlignment::MiddleCenter,
                 C::White)
        ->bold = true;
}

void BuildPurchase(GameObject& root) {
    engine::Transform& t = WideButton(root, C::Accent);
    auto coin = Round(t, "CoinIcon", 48, {-78, 0}, C::Coin);
    // A 32 unit face on the 48 unit coin leaves an 8 unit rim in the brighter coin colour.
    Round(coin->transform(), "Face", 32, {0, 0}, {0.93f, 0.68f, 0.1f, 1.0f});
    // This holder stays empty here and has the same 150 x 80 size as the price label's root.
    UiKit::Node(t, "Price", {150, 80}, {38, 0});
}

void BuildPriceLabel(GameObject& root) {
    UiKit::RectOf(root).setSizeDelta({150, 80});
    auto text = root.addComponent<engine::Text>("0");
    text->fontSize = 40.0f;
    text->bold = true;
    text->color = C::White;
    text->alignment = engine::TextAlignment::MiddleCenter;
    text->raycastTarget = false;
}

void BuildBack(GameObject& root) {
    UiKit::RectOf(root).setSizeDelta({150, 76});
    root.addComponent<engine::Image>()->color = kBack;
    root.addComponent<engine::Button>();
    UiKit::Label(root.transform(), "Label", "\xE2\x97\x80 Back", {150, 76}, {0, 0}, 30.0f,
                 engine::TextAlignment::MiddleCenter, C::White);
}

void Add(const char* path, engine::Prefab::Builder builder) {
    // The first registration of a path wins; later builders for it are dropped.
    if (engine::PrefabRegistry::has(path)) return;
    engine::PrefabRegistry::add(path, std::move(builder));
}

}  // namespace

void SkinScreenTemplates::Register() {
    // The page builder loads this controller by path, so it is registered ahead of the prefabs. It
    // needs its own check because Add looks only at the prefab registry.
    if (!engine::Resources::has<engine::AnimatorController>(PageControllerPath))
        engine::Resources::add<engine::AnimatorController>(PageControllerPath, &MakePageController);
    Add(PagePath, BuildPage);
    Add(CellPath, BuildCell);
    Add(DotPath, BuildDot);
    Add(TabPath, BuildTab);
    Add(UnlockButtonPath, BuildUnlock);
    Add(PurchaseButtonPath, BuildPurchase);
    Add(PriceLabelPath, BuildPriceLabel);
    Add(BackButtonPath, BuildBack);
}

}  // namespace game::content::screens
