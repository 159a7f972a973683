/*
 * Assembles the race course's gates, needle traps, portals and buttons from simple meshes, trigger
 * boxes and canvases. Each builder puts the item component on an object, then adds child parts and
 * stores references to them in the component's fields, which is how the item finds what it
 * animates or switches. Gates, traps and portals can be placed directly under a parent, while
 * Register offers the speed-up item, the needle trap and the full-screen button as prefabs. The
 * needle trap goes both ways through one builder. Positions are local to the item, with y = 0 at
 * its foot.
 */
#include "game/content/race/CourseItemTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/base/resource/QFResource.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/item/FullScreenButton.h"
#include "game/race/item/gate/GateItem.h"
#include "game/race/item/needle/NeedleTrapItem.h"
#include "game/race/item/shortcut/ShortCutGimmick.h"
#include "game/race/item/shortcut/ShortCutItem.h"
#include "game/race/item/speedup/SpeedUpItem.h"
#include "game/race/state/InGameTagName.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;
using engine::Vec3;

// Blocks are 0.6 high; runners stand 1.8 high from their feet.
constexpr float kItemTriggerBottom = 0.7f;
constexpr float kItemTriggerHeight = 1.0f;

// The box covers y 0.7 to 1.7 above the host, with its centre at 1.2: higher than a 0.6 block, yet
// within the 1.8 body of a runner. The host must therefore stand at the level of the runners'
// feet.
engine::Ref<engine::BoxCollider> ItemTrigger(engine::Transform& host, float w, float d) {
    return Trigger(host, "", InGameTagName::Item,
                   {0.0f, kItemTriggerBottom + kItemTriggerHeight / 2.0f, 0.0f}, {w, kItemTriggerHeight, d});
}

// Only the sign of `upward` matters: above zero tilts the burst one way, zero or less the other.
// The object starts inactive, so nothing plays until it is switched on.
engine::Ref<engine::GameObject> Burst(engine::Transform& parent, const char* name, float upward) {
    auto go = engine::GameObject::create(name, parent.ref());
    go->transform().setLocalPosition({0.0f, 1.3f, 0.0f});
    go->transform().setLocalEulerAngles({upward > 0 ? -90.0f : 90.0f, 0.0f, 0.0f});
    OneShot(*go->addComponent<engine::ParticleSystem>(), {engine::Vec4(1.0f), 0.3f, 0.7f, 5.0f}, 24, false);
    go->setActive(false);
    return go;
}

// The sign on top of a gate, one silhouette per operation.
void GateSign(engine::Transform& t, GateItemType type, std::vector<engine::Ref<engine::MeshRenderer>>& out) {
    const char* m = "Materials/Race/GateFrame";
    const Vec3 at{0.0f, 3.1f, 0.0f};
    // Every piece of the sign also goes into `out`, the gate's renderer list, so whatever the gate
    // does to its frame reaches the sign too.
    auto bar = [&](const std::string& name, Vec3 size, Vec3 offset, float roll) {
        out.push_back(Part(t, name, MeshBuilder::box(size), m, at + offset, {0.0f, 0.0f, roll}));
    };
    // The sign is centred at y 3.1, so the upright of the plus starts at 2.7, exactly on top of
    // the gate's beam. A type without a case here gets no sign but still has its frame and label.
    switch (type) {
        case GateItemType::Plus:
            bar("SignH", {0.8f, 0.2f, 0.2f}, Vec3(0.0f), 0.0f);
            bar("SignV", {0.2f, 0.8f, 0.2f}, Vec3(0.0f), 0.0f);
            break;
        case GateItemType::Minus:
            bar("SignH", {0.8f, 0.2f, 0.2f}, Vec3(0.0f), 0.0f);
            break;
        case GateItemType::Multiplied:
            bar("SignA", {0.8f, 0.2f, 0.2f}, Vec3(0.0f), 45.0f);
            bar("SignB", {0.8f, 0.2f, 0.2f}, Vec3(0.0f), -45.0f);
            break;
        // The bar is thinner than in the other signs to keep the dots apart from it: it ends 0.08
        // from the centre, and a dot of radius 0.13 at 0.3 begins at 0.17.
        case GateItemType::Divided:
            bar("SignH", {0.8f, 0.16f, 0.2f}, Vec3(0.0f), 0.0f);
            out.push_back(
                Part(t, "SignDotTop", MeshBuilder::sphere(0.13f, 12, 8), m, at + Vec3(0.0f, 0.3f, 0.0f)));
            out.push_back(
                Part(t, "SignDotBottom", MeshBuilder::sphere(0.13f, 12, 8), m, at + Vec3(0.0f, -0.3f, 0.0f)));
            break;
    }
}

void BuildNeedleTrap(engine::GameObject& root) {
    root.addComponent<NeedleTrapItem>();
    engine::Transform& t = root.transform();
    const float w = CourseItemTemplates::TrapWidth;
    const float d = CourseItemTemplates::TrapDepth;
    ItemTrigger(t, w, d);
    Part(t, "Base", MeshBuilder::box({w, 0.1f, d}), "Materials/Race/TrapBase", {0.0f, 0.05f, 0.0f});
    // Two staggered rows of six: Needle1 is at x -2.5, z -0.45, Needle2 at x -2.0, z 0.45, and
    // Needle12 at x 3.0, z 0.45. These offsets are fixed, so changing TrapWidth or TrapDepth
    // resizes the base and trigger but does not move the needles.
    int n = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 2; ++j)
            Part(t, "Needle" + std::to_string(++n), MeshBuilder::cone(0.18f, 0.6f, 8),
                 "Materials/Race/Needle",
                 {-2.5f + static_cast<float>(i) + (j ? 0.5f : 0.0f), 0.4f, j ? 0.45f : -0.45f});
}

// The ad-readiness display of a rewarded button, under its bobbing part.
void AdReadiness(engine::Transform& pop, engine::Ref<engine::Transform>& loading,
                 engine::Ref<engine::Transform>& reward) {
    // Ring and icon share one spot and the icon starts hidden, so a new button shows the loading
    // state. The results go out through references because two different item classes keep them in
    // their own fields.
    loading = Part(pop, "Loading", MeshBuilder::ring(0.45f, 0.55f, 16), "Materials/Race/Metal",
                   {0.0f, 0.7f, 0.0f}, {90.0f, 0.0f, 0.0f})
                  ->transform()
                  .ref();
    auto icon = Part(pop, "RewardIcon", MeshBuilder::box({0.5f, 0.35f, 0.05f}), "Materials/Race/Coin",
                     {0.0f, 0.7f, 0.0f});
    reward = icon->transform().ref();
    icon->gameObject().setActive(false);
}

void BuildSpeedUpItem(engine::GameObject& root) {
    auto item = root.addComponent<SpeedUpItem>();
    engine::Transform& t = root.transform();
    ItemTrigger(t, 1.8f, 1.8f);
    item->_button =
        Part(t, "Button", MeshBuilder::cylinder(0.8f, 0.2f, 20), "Materials/Race/SpeedUp", {0.0f, 0.1f, 0.0f})
            ->transform()
            .ref();
    Part(t, "Rim", MeshBuilder::ring(0.8f, 0.95f, 20), "Materials/Race/Metal", {0.0f, 0.02f, 0.0f},
         {-90.0f, 0.0f, 0.0f});
    // Symbol and ad display both hang under Pop, so moving Pop carries them together, while the
    // pressed button and rim stay siblings outside it.
    auto pop = engine::GameObject::create("Pop", t.ref());
    pop->transform().setLocalPosition({0.0f, 1.2f, 0.0f});
    item->_popRoot = pop->transform().ref();
    auto symbol = engine::GameObject::create("Symbol", pop->transform().ref());
    item->_symbolRoot = symbol->transform().ref();
    // Two three-sided cones, shifted to opposite sides and the lower one turned over, form the
    // bolt.
    Part(symbol->transform(), "BoltUpper", MeshBuilder::cone(0.3f, 0.5f, 3), "Materials/Race/SpeedUp",
         {0.08f, 0.2f, 0.0f});
    Part(symbol->transform(), "BoltLower", MeshBuilder::cone(0.3f, 0.5f, 3), "Materials/Race/SpeedUp",
         {-0.08f, -0.2f, 0.0f}, {180.0f, 0.0f, 0.0f});
    AdReadiness(pop->transform(), item->_loadingImageRoot, item->_rewardIconRoot);
}

// Creates its own child object instead of filling a given root, because it is placed as part of an
// entry portal.
void BuildShortCutItem(engine::Transform& parent, Vec3 at) {
    auto go = engine::GameObject::create("ShortCutButton", parent.ref());
    go->transform().setLocalPosition(at);
    auto item = go->addComponent<ShortCutItem>();
    engine::Transform& t = go->transform();
    ItemTrigger(t, 1.6f, 1.6f);
    item->_button = Part(t, "Button", MeshBuilder::cylinder(0.7f, 0.15f, 20), "Materials/Race/PortalFrame",
                         {0.0f, 0.08f, 0.0f})
                        ->transform()
                        .ref();
    auto pop = engine::GameObject::create("Pop", t.ref());
    pop->transform().setLocalPosition({0.0f, 1.2f, 0.0f});
    item->_popRoot = pop->transform().ref();
    AdReadiness(pop->transform(), item->_loadingImageRoot, item->_rewardIconRoot);
    auto denchi = engine::GameObject::create("Denchi", pop->transform().ref());
    item->_denchi = denchi->transform().ref();
    // Rolled by 90 degrees to lie along x, the 0.5 long cell ends at x 0.25, where the 0.1 long
    // cap centred at 0.3 begins.
    Part(denchi->transform(), "Cell", MeshBuilder::cylinder(0.18f, 0.5f, 12), "Materials/Race/Coin",
         engine::kVec3Zero, {0.0f, 0.0f, 90.0f});
    Part(denchi->transform(), "Cap", MeshBuilder::cylinder(0.08f, 0.1f, 8), "Materials/Race/Metal",
         {0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
    // Attached to the item itself rather than to Pop, so it does not follow Pop's motion.
    auto box =
        Part(t, "Box", MeshBuilder::box({0.35f, 0.35f, 0.35f}), "Materials/Race/Portal", {0.75f, 0.6f, 0.0f});
    item->_box = box->transform().ref();
}

void BuildFullScreenButton(engine::GameObject& root) {
    auto canvas = root.addComponent<engine::Canvas>();
    canvas->sortOrder = CourseItemTemplates::FullScreenButtonSortOrder;
    root.addComponent<engine::CanvasScaler>();
    auto catcher = root.addComponent<FullScreenButton>();
    // The child covers the whole canvas, and its image gives the button a surface of that size
    // while darkening the view slightly.
    auto area = engine::ui::createObject("Button", root.transform().ref());
    area->getComponent<engine::RectTransform>()->stretchToParent();
    area->addComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.2f};
    catcher->button = area->addComponent<engine::Button>();
}

}  // namespace

// Builds a complete gate except for its value: ValText stays empty here, and only the operation is
// set.
void CourseItemTemplates::Gate(engine::Transform& parent, const std::string& name, GateItemType type,
                               Vec3 at) {
    auto go = engine::GameObject::create(name, parent.ref());
    go->transform().setLocalPosition(at);
    auto gate = go->addComponent<GateItem>();
    gate->_gateType = type;
    gate->_t = go->transform().ref();
    engine::Transform& t = go->transform();
    // Unlike the other items' trigger, this one reaches almost to the ground, from y 0.05 to 2.55,
    // and is 3.0 wide, so it spans the opening from post to post.
    gate->_colider = Trigger(t, "", InGameTagName::Item, {0.0f, 1.3f, 0.0f}, {3.0f, 2.5f, 0.4f});
    const char* frame = "Materials/Race/GateFrame";
    // The posts stand from y 0 to 2.6, and the 3.2 wide beam ends flush with their outer faces at
    // x 1.6 on both sides.
    gate->renderers.push_back(
        Part(t, "PostL", MeshBuilder::box({0.2f, 2.6f, 0.2f}), frame, {-1.5f, 1.3f, 0.0f}));
    gate->renderers.push_back(
        Part(t, "PostR", MeshBuilder::box({0.2f, 2.6f, 0.2f}), frame, {1.5f, 1.3f, 0.0f}));
    gate->renderers.push_back(
        Part(t, "Top", MeshBuilder::box({3.2f, 0.2f, 0.2f}), frame, {0.0f, 2.6f, 0.0f}));
    GateSign(t, type, gate->renderers);

    auto label = engine::ui::createObject("Label", t.ref());
    auto labelCanvas = label->addComponent<engine::Canvas>();
    labelCanvas->renderMode = engine::CanvasRenderMode::WorldSpace;
    label->transform().setLocalPosition({0.0f, 1.3f, -0.05f});
    // At this scale the 280 by 240 label measures 2.8 by 2.4 in the world. That fills the opening
    // between the posts' inner faces at x -1.4 and 1.4, below the beam's underside at 2.5.
    // Changing the scale, the size or the frame means adjusting the others.
    label->transform().setLocalScale(Vec3(0.01f));
    label->getComponent<engine::RectTransform>()->setSize({280.0f, 240.0f});
    auto bg = engine::ui::createObject("Bg", label->transform().ref());
    bg->getComponent<engine::RectTransform>()->stretchToParent();
    gate->_bg = bg->addComponent<engine::Image>();
    // Neither background nor text takes taps, so a gate's label does not block input meant for
    // something else.
    gate->_bg->raycastTarget = false;
    auto text = engine::ui::createObject("ValText", label->transform().ref());
    text->getComponent<engine::RectTransform>()->stretchToParent();
    gate->_valText = text->addComponent<engine::Text>();
    gate->_valText->alignment = engine::TextAlignment::MiddleCenter;
    gate->_valText->fontSize = 110.0f;
    gate->_valText->bold = true;
    // A long value stays on one line instead of breaking inside the gate.
    gate->_valText->wrap = false;
    gate->_valText->outlineColor = LabelOutline;
    gate->_valText->outlineWidth = 7.0f;
    gate->_valText->raycastTarget = false;

    gate->_upEffect = Burst(t, "UpEffect", 1.0f);
    gate->_downEffect = Burst(t, "DownEffect", -1.0f);
}

// Places the object first and then uses the same builder as the registered prefab, so both kinds
// of trap have identical parts.
engine::Ref<engine::GameObject> CourseItemTemplates::NeedleTrap(engine::Transform& parent, Vec3 at) {
    auto trap = engine::GameObject::create("NeedleTrap", parent.ref());
    trap->transform().setLocalPosition(at);
    BuildNeedleTrap(*trap);
    return trap;
}

engine::Ref<ShortCutGimmick> CourseItemTemplates::Portal(engine::Transform& parent, const std::string& name,
                                                         Vec3 at, bool entry) {
    auto go = engine::GameObject::create(name, parent.ref());
    go->transform().setLocalPosition(at);
    auto portal = go->addComponent<ShortCutGimmick>();
    engine::Transform& t = go->transform();
    Part(t, "Pedestal", MeshBuilder::box({3.0f, 0.2f, 1.0f}), "Materials/Race/PortalFrame",
         {0.0f, 0.1f, 0.0f});
    Part(t, "Ring", MeshBuilder::ring(0.9f, 1.3f, 24), "Materials/Race/PortalFrame", {0.0f, 1.5f, 0.0f},
         {90.0f, 0, 0});
    Part(t, "Gate", MeshBuilder::disc(0.9f, 24), "Materials/Race/Portal", {0.0f, 1.5f, 0.0f}, {90.0f, 0, 0});
    // The entry faces the runner coming along +z; the exit lets it out along +z. The camera
    // stands off to the side in front of the portal and looks at it.
    const float face = entry ? -1.0f : 1.0f;
    // The doorway lies on the side the runner uses: z -1.8 for an entry, 1.8 for an exit.
    portal->_doorwayPoint = Point(t, "Doorway", {0.0f, 0.0f, 1.8f * face});
    portal->_portalPoint = Point(t, "Portal", {0.0f, 0.0f, 0.0f});
    // The yaw follows from the position. From x 3, z -5 the portal lies about 31 degrees to the
    // left of +z, hence 329 for an entry; from x 3, z 5 the same angle past 180 gives 211 for an
    // exit. Moving the camera point means working out the yaw again.
    portal->_cameraPoint =
        Point(t, "Camera", {3.0f, 3.0f, 5.0f * face}, {20.0f, entry ? 329.0f : 211.0f, 0.0f});
    // Only an entry has the shortcut button. At z -3.5 it lies before the doorway at -1.8, so a
    // runner coming along +z reaches it first.
    if (entry) BuildShortCutItem(t, {0.0f, 0.0f, -3.5f});
    return portal;
}

// Gates and portals have no prefab here because they need arguments such as the gate type or the
// entry flag. The full-screen button's path is expanded by QFResource::FullPath, while the other
// two paths are used as they are.
void CourseItemTemplates::Register() {
    AddPrefab(SpeedUpItemPath, BuildSpeedUpItem);
    AddPrefab(NeedleTrapPath, BuildNeedleTrap);
    AddPrefab(QFResource::FullPath(FullScreenButton::TemplatePath), BuildFullScreenButton);
}

}  // namespace game::content::race
