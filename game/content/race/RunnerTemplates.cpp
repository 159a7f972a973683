/*
 * Builds the runner prefab, shared by the player and NPC paths, and the animator controller that
 * moves it. BuildRunner sets up the root with its collision, navigation and view, then has
 * BuildBody make four bodies of growing size, of which the first starts active. Each body carries
 * its own Animator, loaded from the shared controller path, so the controller must be registered
 * before a runner is built. Clips address limbs by child name, which ties the names in Swing and
 * Hold to those in BuildBody. The builders hand their parts to CharacterView through its fields.
 */
#include "game/content/race/RunnerTemplates.h"

#include <cmath>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/text/Text.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/state/InGameTagName.h"
#include "game/race/steering/CharacterCollider.h"
#include "game/race/view/CharacterSpeedUpParticle.h"
#include "game/race/view/CharacterView.h"
#include "game/race/view/NameCanvas.h"

namespace game::content::race {

namespace {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::MeshBuilder;
using engine::Pose;
using engine::Vec3;

// One full turn: as t goes from 0 to 1 the sine makes a whole swing and ends where it began, so a
// looped clip joins without a jump.
constexpr float kTau = 6.2831853f;

// Limb swings of one pass, in degrees; the clips move only the visual limbs and torso.
std::shared_ptr<AnimationClip> Swing(const char* name, float legs, float arms, float lean, float bob) {
    auto clip = std::make_shared<AnimationClip>(name);
    // The lambda captures by value because the clip keeps it after this function has returned.
    clip->pose([=](float t, Pose& out) {
        const float s = std::sin(kTau * t);
        // Each arm moves against the leg on its own side, as in walking. In Run at t = 0.25 the
        // left leg is at 40 degrees, the right at -40, the left arm at -45 and the right at 45.
        out.set("LegL", AnimProperty::EulerX, legs * s);
        out.set("LegR", AnimProperty::EulerX, -legs * s);
        out.set("ArmL", AnimProperty::EulerX, -arms * s);
        out.set("ArmR", AnimProperty::EulerX, arms * s);
        out.set("Torso", AnimProperty::EulerX, lean);
        // The absolute sine rises twice a pass, once per step. The value replaces the pivot's own
        // height, so the hip height has to be added or the torso would sink to the feet.
        out.set("Torso", AnimProperty::PositionY, RunnerTemplates::HipHeight + bob * std::abs(s));
    });
    return clip;
}

// A held pose (arms and legs at fixed angles).
std::shared_ptr<AnimationClip> Hold(const char* name, float legL, float legR, float armL, float armR,
                                    float lean) {
    auto clip = std::make_shared<AnimationClip>(name);
    // The time is ignored, so a state's length does not alter the pose. A positive angle tips the
    // upright torso forward but swings a hanging limb backward, so arms at -80 reach out in front.
    // Torso height is not set here, unlike in Swing.
    clip->pose([=](float, Pose& out) {
        out.set("LegL", AnimProperty::EulerX, legL);
        out.set("LegR", AnimProperty::EulerX, legR);
        out.set("ArmL", AnimProperty::EulerX, armL);
        out.set("ArmR", AnimProperty::EulerX, armR);
        out.set("Torso", AnimProperty::EulerX, lean);
    });
    return clip;
}

// Proportions of one body in local units: torso width and height, and the height of the head
// mount. The flags choose a cylinder instead of a box for the torso and add shoulder pads and a
// backpack.
struct BodyShape {
    const char* name;
    float torsoW, torsoH, headY;
    bool round;
    bool pads;
    bool pack;
};

// The position in this table is the index BuildBody uses to thicken limbs and choose the view's
// fields. The head height is not derived from the torso: it stays 0.75 to 0.79 above the torso's
// height value, so a taller torso needs its head raised by hand.
constexpr BodyShape kBodies[4] = {
    {"Body1", 0.50f, 0.60f, 1.35f, true, false, false},
    {"Body2", 0.62f, 0.70f, 1.45f, false, false, false},
    {"Body3", 0.74f, 0.78f, 1.55f, false, true, false},
    {"Body4", 0.90f, 0.86f, 1.65f, true, true, true},
};

// The object's origin is the base of the head, with the face raised above it. The eyes sit at
// positive z, which makes +z the runner's front. BuildRunner looks up the child "Face" by name.
engine::Ref<engine::GameObject> MakeHead(engine::Transform& parent, const char* name, float y) {
    auto head = engine::GameObject::create(name, parent.ref());
    head->transform().setLocalPosition({0.0f, y, 0.0f});
    Part(head->transform(), "Face", MeshBuilder::sphere(0.5f, 16, 10), "Materials/Race/Head",
         {0.0f, 0.25f, 0.0f});
    Part(head->transform(), "EyeL", MeshBuilder::sphere(0.07f, 8, 6), "Materials/Race/Eye",
         {-0.15f, 0.32f, 0.23f});
    Part(head->transform(), "EyeR", MeshBuilder::sphere(0.07f, 8, 6), "Materials/Race/Eye",
         {0.15f, 0.32f, 0.23f});
    return head;
}

// Joints are empty pivots directly under the body, with the meshes offset inside them, so that a
// rotation swings a part about its hip or shoulder and not about its middle. The arms, pads, pack
// and head do not hang from the torso pivot, so the torso's lean and bob do not carry them along.
void BuildBody(engine::GameObject& body, const BodyShape& s, CharacterView& view, int index) {
    // The Animator sits on the body rather than on the runner's root, so that the limb names,
    // which repeat in all four bodies, are found among this body's own children.
    auto animator = body.addComponent<engine::Animator>(
        engine::Resources::load<engine::AnimatorController>(RunnerTemplates::ControllerPath));
    engine::Transform& t = body.transform();
    const float hip = RunnerTemplates::HipHeight;
    const float torsoY = hip + s.torsoH / 2.0f;
    auto torsoMesh = s.round ? MeshBuilder::cylinder(s.torsoW / 2.0f, s.torsoH, 16)
                             : MeshBuilder::box({s.torsoW, s.torsoH, s.torsoW * 0.65f});
    // The pivot is at the hip and the mesh is raised by half its height, so the lean bends the
    // body at the waist.
    auto pivot = engine::GameObject::create("Torso", t.ref());
    pivot->transform().setLocalPosition({0.0f, hip, 0.0f});
    auto torso = Part(pivot->transform(), "Mesh", torsoMesh, "Materials/Character/Player",
                      {0.0f, s.torsoH / 2.0f, 0.0f});
    // All four bodies add to this same list. Faces and eyes are left out, so code that recolours
    // the listed renderers leaves them alone.
    view.bodyRenderers.push_back(torso);
    auto limb = [&](const char* name, float x, float y, float len, float r) {
        auto pivot = engine::GameObject::create(name, t.ref());
        pivot->transform().setLocalPosition({x, y, 0.0f});
        // Shifted down by half its length, so the limb hangs from its joint.
        auto part = Part(pivot->transform(), "Mesh", MeshBuilder::cylinder(r, len, 10),
                         "Materials/Character/Player", {0.0f, -len / 2.0f, 0.0f});
        view.bodyRenderers.push_back(part);
    };
    // A leg is as long as the hip is high, so its end just reaches the body's origin. Its radius
    // goes from 0.10 on the first body to 0.16 on the fourth.
    limb("LegL", -s.torsoW * 0.25f, hip, hip, 0.1f + 0.02f * static_cast<float>(index));
    limb("LegR", s.torsoW * 0.25f, hip, hip, 0.1f + 0.02f * static_cast<float>(index));
    // Shoulders sit at 90 percent of the torso's height, 0.1 outside its side. Body1 gets arms at
    // x = -0.35 and 0.35, each 0.51 long.
    limb("ArmL", -s.torsoW / 2.0f - 0.1f, hip + s.torsoH * 0.9f, s.torsoH * 0.85f,
         0.08f + 0.015f * static_cast<float>(index));
    limb("ArmR", s.torsoW / 2.0f + 0.1f, hip + s.torsoH * 0.9f, s.torsoH * 0.85f,
         0.08f + 0.015f * static_cast<float>(index));
    if (s.pads) {
        view.bodyRenderers.push_back(Part(t, "PadL", MeshBuilder::sphere(0.16f, 10, 8),
                                          "Materials/Character/Player",
                                          {-s.torsoW / 2.0f, hip + s.torsoH, 0.0f}));
        view.bodyRenderers.push_back(Part(t, "PadR", MeshBuilder::sphere(0.16f, 10, 8),
                                          "Materials/Character/Player",
                                          {s.torsoW / 2.0f, hip + s.torsoH, 0.0f}));
    }
    // Negative z is the runner's back; the pack is centred on the torso's height.
    if (s.pack)
        view.bodyRenderers.push_back(Part(t, "Pack", MeshBuilder::box({0.55f, 0.6f, 0.3f}),
                                          "Materials/Character/Player", {0.0f, torsoY, -s.torsoW * 0.45f}));
    // The height is on the mount and the head sits at its zero, so the mount alone marks where a
    // head belongs on this body.
    auto mount = engine::GameObject::create("HeadMount", t.ref());
    mount->transform().setLocalPosition({0.0f, s.headY, 0.0f});
    auto head = MakeHead(mount->transform(), "Head", 0.0f);

    // The view has separate numbered fields per body, so index 0 fills the fields ending in 1, and
    // so on. The default case stands for index 3; a fifth body would overwrite the fourth's fields
    // here.
    switch (index) {
        case 0:
            view._player1 = body.ref(), view._playerAnimator1 = animator;
            view._head1ParentTransform = mount->transform().ref(),
            view._head1Transform = head->transform().ref();
            break;
        case 1:
            view._player2 = body.ref(), view._playerAnimator2 = animator;
            view._head2ParentTransform = mount->transform().ref(),
            view._head2Transform = head->transform().ref();
            break;
        case 2:
            view._player3 = body.ref(), view._playerAnimator3 = animator;
            view._head3ParentTransform = mount->transform().ref(),
            view._head3Transform = head->transform().ref();
            break;
        default:
            view._player4 = body.ref(), view._playerAnimator4 = animator;
            view._head4ParentTransform = mount->transform().ref(),
            view._head4Transform = head->transform().ref();
            break;
    }
}

// The sphere shape throws the 14 particles out in all directions. They wait for a play call, since
// nothing should burst when the runner is created.
engine::Ref<engine::ParticleSystem> Burst(engine::Transform& parent, const char* name, engine::Vec4 color) {
    auto go = engine::GameObject::create(name, parent.ref());
    go->transform().setLocalPosition({0.0f, 0.5f, 0.0f});
    auto ps = go->addComponent<engine::ParticleSystem>();
    ps->shape().type = engine::ParticleSystem::ShapeType::Sphere;
    ps->shape().setRadius(0.4f);
    OneShot(*ps, {color, 0.18f, 0.45f, 3.0f}, 14, false);
    return ps;
}

void BuildRunner(engine::GameObject& root) {
    root.setTag(std::string(InGameTagName::Character));
    // With height 1.8 centred at 0.95, the capsule spans 0.05 to 1.85 and so stays just off the
    // ground at the runner's origin.
    root.addComponent<engine::CharacterController>(0.45f, 1.8f, Vec3(0.0f, 0.95f, 0.0f));
    auto agent = root.addComponent<engine::NavAgent>();
    agent->radius = 0.4f;
    agent->height = 1.8f;
    // The view has to exist before the bodies are made, because BuildBody writes into it.
    auto view = root.addComponent<CharacterView>();
    root.addComponent<CharacterPresenter>();
    engine::Transform& t = root.transform();

    auto skin = engine::GameObject::create("SkinRoot", t.ref());
    skin->setTag("Skin");
    // This trigger is separate from the controller on the root and, at radius 0.55 against 0.45,
    // reaches a little beyond it. It has its own "Skin" tag while the root is tagged as a
    // character, and it serves whichever body is showing.
    auto skinTrigger = skin->addComponent<engine::CapsuleCollider>(Vec3(0.0f, 0.9f, 0.0f), 0.55f, 1.8f);
    skinTrigger->isTrigger = true;
    skinTrigger->kinematic = true;
    skin->addComponent<CharacterCollider>();
    view->SkinRoot = skin->transform().ref();
    for (int i = 0; i < 4; ++i) {
        auto body = engine::GameObject::create(kBodies[i].name, skin->transform().ref());
        BuildBody(*body, kBodies[i], *view, i);
        // All four bodies are built up front, so changing size needs no new objects, just a switch
        // of which one is active.
        if (i > 0) body->setActive(false);
    }

    // A spare head outside SkinRoot, hidden at the start, so switching bodies does not affect it.
    auto dock = MakeHead(t, "DockingHead", 1.45f);
    view->_setVoltkinParentTf = dock->transform().ref();
    // The lookup result is used without a check, so the child must keep the name "Face".
    view->_npcVoltkinRenderer =
        dock->transform().find("Face")->gameObject().getComponent<engine::MeshRenderer>();
    dock->setActive(false);

    // Growing sparkles gold, shrinking puffs grey.
    view->_scaleUpEffect = Burst(t, "ScaleUpBurst", {1.0f, 0.85f, 0.3f, 1.0f});
    view->_scaleDownEffect = Burst(t, "ScaleDownBurst", {0.6f, 0.6f, 0.65f, 1.0f});
    auto trail = engine::GameObject::create("Trail", t.ref());
    trail->transform().setLocalPosition({0.0f, 0.5f, 0.0f});
    trail->addComponent<engine::TrailRenderer>();
    // The view gets the whole object, not the renderer; it starts inactive so that a new runner
    // draws no trail.
    view->_tailEffect = trail;
    trail->setActive(false);

    auto speed = engine::GameObject::create("SpeedUpParticle", t.ref());
    speed->transform().setLocalPosition({0.0f, 0.5f, 0.3f});
    auto speedSystem = speed->addComponent<engine::ParticleSystem>();
    // Streaks behind the runner while its speed-up lasts.
    speedSystem->main().simulationSpace = engine::ParticleSystem::Space::World;
    // Half a turn about y points the emitter backwards. In world space the particles stay where
    // they were emitted as the runner moves on.
    speedSystem->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // At 40 a second and a life of at most 0.35 seconds, about 14 particles are alive at once. The
    // stream does not start by itself.
    Stream(*speedSystem, {{0.55f, 0.9f, 1.0f, 1.0f}, 0.15f, 0.35f, 4.0f}, 40.0f, false);
    auto follower = speed->addComponent<CharacterSpeedUpParticle>();
    follower->_speedUpParticle = speedSystem;
    view->_speedUpParticle = follower;

    // The label hangs from an empty holder: a rect looks at its parent's components at every
    // layout (twice a frame), and the runner's own object carries a few dozen.
    auto holder = engine::GameObject::create("NameRoot", t.ref());
    auto canvas = engine::ui::createObject("NameCanvas", holder->transform().ref());
    auto worldCanvas = canvas->addComponent<engine::Canvas>();
    worldCanvas->renderMode = engine::CanvasRenderMode::WorldSpace;
    // Shrinks canvas units to world units: the 600 by 130 rect becomes 6 by 1.3, and the font size
    // of 100 about one unit.
    canvas->transform().setLocalScale(Vec3(0.01f));
    auto rect = canvas->getComponent<engine::RectTransform>();
    rect->setSize({600.0f, 130.0f});
    // Measured in the holder's units, which the canvas's own scale does not shrink, so the label
    // floats 2.9 above the runner's origin.
    rect->setAnchoredPosition({0.0f, 2.9f});
    auto label = engine::ui::createObject("Name", canvas->transform().ref());
    label->getComponent<engine::RectTransform>()->stretchToParent();
    auto text = label->addComponent<engine::Text>();
    text->alignment = engine::TextAlignment::MiddleCenter;
    // Read from the race camera some twenty units off, on pale and dark floors alike.
    text->fontSize = 100.0f;
    text->bold = true;
    text->wrap = false;
    text->outlineColor = LabelOutline;
    text->outlineWidth = 7.0f;
    text->raycastTarget = false;
    auto name = canvas->addComponent<NameCanvas>();
    name->_nameText = text;
    view->_nameCanvas = name;
    view->_nameCanvasRtf = rect;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> RunnerTemplates::MakeController() {
    auto c = std::make_shared<engine::AnimatorController>("Runner");
    // Read by the Panic state alone; the default of 1 leaves that state at its normal rate until
    // the parameter is set.
    c->addFloat(std::string(AnimatorParameterName::PanicSpeed), 1.0f);
    auto& base = c->addLayer("Base Layer");
    using N = AnimatorStateName;
    // Adds a state to either layer at base speed 1; an empty speedParameter means that no
    // parameter scales it.
    auto add = [&](engine::AnimLayerDef& layer, std::string_view name, std::shared_ptr<AnimationClip> clip,
                   double length, bool loop, std::string speedParameter = {}) {
        layer.addState(std::string(name), std::move(clip), length, loop, 1.0f, std::move(speedParameter));
    };
    // Swing's numbers are leg swing, arm swing, lean and bob; the number after the clip is the
    // length of a pass in seconds. Idle barely moves, 2 degrees over 1.6 seconds, where Run swings
    // 40 degrees in 0.5.
    add(base, N::Idle, Swing("Idle", 2, 3, 0, 0.01f), 1.6, true);
    add(base, N::Run, Swing("Run", 40, 45, 12, 0.06f), 0.5, true);
    add(base, N::Skate1, Swing("Skate1", 20, 30, 20, 0.02f), 0.8, true);
    add(base, N::Skate2, Swing("Skate2", 25, 25, 22, 0.02f), 0.8, true);
    add(base, N::Skate3, Swing("Skate3", 30, 20, 24, 0.02f), 0.8, true);
    add(base, N::Skate4, Swing("Skate4", 35, 60, 26, 0.02f), 0.8, true);
    add(base, N::Skate, Swing("Skate", 25, 35, 25, 0.03f), 0.7, true);
    add(base, N::Push, Swing("Push", 30, 10, 30, 0.03f), 0.6, true);
    add(base, N::FallDown, Hold("FallDown", 60, 40, -120, -100, -70), 0.6, false);
    add(base, N::Gondora, Hold("Gondora", 0, 0, -150, -150, 0), 1.0, true);
    add(base, N::Goal, Swing("Goal", 5, 160, -5, 0.2f), 0.6, true);
    add(base, N::SkiJump1, Hold("SkiJump1", 30, 30, 40, 40, 35), 0.5, false);
    add(base, N::SkiJump2, Hold("SkiJump2", -20, -20, -90, -90, 15), 0.5, false);
    add(base, N::Kick, Hold("Kick", -80, 10, 30, -30, -10), 0.5, false);
    add(base, N::Circus, Swing("Circus", 20, 80, 0, 0.1f), 0.8, true);
    add(base, N::NeedleDamage, Swing("NeedleDamage", 15, 60, 20, 0.1f), 0.4, true);
    add(base, N::Jump, Hold("Jump", -40, -30, -140, -140, 0), 0.5, false);
    add(base, N::Panic, Swing("Panic", 60, 90, 10, 0.05f), 0.5, true,
        std::string(AnimatorParameterName::PanicSpeed));
    add(base, N::Stumble, Hold("Stumble", 50, -30, -90, 60, 40), 0.6, false);
    add(base, N::Sloop, Hold("Sloop", 50, 50, 30, 30, -35), 0.5, true);
    add(base, N::Landing, Hold("Landing", 45, 45, 60, 60, 30), 0.3, false);
    // Named by a literal, so code that plays this state must spell it the same way.
    add(base, "Vault", Hold("Vault", -60, -60, -170, -170, 20), 0.4, false);
    base.entry = std::string(N::Idle);
    // The weight starts at 0, so this layer does not show until the weight is raised. State names
    // are separate for each layer, which lets Idle and Push appear in both.
    auto& upper = c->addLayer("Upper Layer", 0.0f);
    // With no clip the state poses nothing, so the base layer's motion is left as it is.
    add(upper, N::Idle, nullptr, 1.0, true);
    add(upper, N::Push, Hold("PushArms", 0, 0, -80, -80, 25), 0.6, true);
    upper.entry = std::string(N::Idle);
    return c;
}

void RunnerTemplates::Register() {
    // A controller already at this path is kept. What gets registered is the function that makes
    // it, not a finished controller.
    if (!engine::Resources::has<engine::AnimatorController>(ControllerPath))
        engine::Resources::add<engine::AnimatorController>(ControllerPath, &RunnerTemplates::MakeController);
    AddPrefab(PlayerPath, BuildRunner);
    AddPrefab(NpcPath, BuildRunner);
}

}  // namespace game::content::race
