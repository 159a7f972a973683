/*
 * Checks the rules that decide what is rendered and how: material instances, the choice and order
 * of cameras, layer visibility, projection, render textures and world bounds. The tests build
 * objects in the shared world and read the results back from Render, Camera and MeshRenderer as
 * plain values, with no image compared. World and Render settings are global, so the fixture
 * resets both before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"

using namespace engine;

namespace {

struct RenderFixture : ::testing::Test {
    void SetUp() override {
        log::setEnabled(false);
        WorldImpl::get().reset();
        Time::reset();
        Render::reset();
    }
    void TearDown() override {
        // The objects go first, while the log is still off; logging comes back last so that later
        // tests find it on.
        WorldImpl::get().reset();
        Render::reset();
        log::setEnabled(true);
    }

    // Each call makes a material of its own, so no two of these renderers share one.
    Ref<MeshRenderer> renderer(const char* name, int layer) {
        auto go = GameObject::create(name);
        go->setLayer(layer);
        return go->addComponent<MeshRenderer>(MeshBuilder::box(), std::make_shared<Material>());
    }
    // The default tag keeps a camera from becoming the main one unless a test asks for it.
    Ref<Camera> camera(const char* name, const char* tag = "Untagged") {
        auto go = GameObject::create(name);
        go->setTag(tag);
        return go->addComponent<Camera>();
    }
};

// Keeps the order of the list, so comparing names also checks the order in which renderers are
// returned.
std::vector<std::string> names(const std::vector<Ref<MeshRenderer>>& rs) {
    std::vector<std::string> out;
    for (auto& r : rs) out.push_back(r->gameObject().name());
    return out;
}

}  // namespace

TEST_F(RenderFixture, InstanceMaterialIsCopiedOnFirstAccessAndSharedOneStaysUntouched) {
    auto shared = std::make_shared<Material>(MaterialKind::Lit, Vec4(1, 0, 0, 1), "Road");
    auto a = GameObject::create("A")->addComponent<MeshRenderer>(MeshBuilder::box(), shared);
    auto b = GameObject::create("B")->addComponent<MeshRenderer>(MeshBuilder::box(), shared);

    EXPECT_EQ(a->sharedMaterial(0), shared);
    // The first access copies the shared material and puts the copy into A's slot. From then on
    // sharedMaterial(0) gives the copy too, so the original must be reached through another
    // reference.
    auto inst = a->material(0);
    ASSERT_TRUE(inst);
    EXPECT_NE(inst, shared);
    EXPECT_EQ(a->material(0), inst);        // one instance per renderer slot
    EXPECT_EQ(a->sharedMaterial(0), inst);  // the slot now holds it
    inst->color = Vec4(0, 0, 1, 1);
    EXPECT_EQ(shared->color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(b->sharedMaterial(0), shared);
    // B gets its own copy on its own first access, so colouring one renderer never changes the
    // other.
    EXPECT_NE(b->material(0), inst);

    // Setting shared materials drops the instance; out-of-range slots read as empty.
    a->setSharedMaterials({shared, nullptr});
    EXPECT_EQ(a->sharedMaterial(0), shared);
    EXPECT_EQ(a->materialCount(), 2);
    // An empty slot has nothing to copy and stays empty, just like an index past the end.
    EXPECT_FALSE(a->material(1));
    EXPECT_FALSE(a->material(5));
    EXPECT_FALSE(a->sharedMaterial(-1));
    // Writing past the end grows the list: slot 3 on a renderer with two slots makes four.
    a->setSharedMaterial(3, shared);
    EXPECT_EQ(a->materialCount(), 4);
    EXPECT_EQ(a->sharedMaterials()[3], shared);
}

TEST_F(RenderFixture, MainCameraRule) {
    struct Case {
        const char* tag;
        bool target;
        bool enabled;
        bool active;
        bool main;
    };
    // The first row meets every condition; each later row breaks just one: a target is set, the
    // tag differs, the component is disabled, or its object is inactive.
    const Case cases[] = {
        {"MainCamera", false, true, true, true},   {"MainCamera", true, true, true, false},
        {"Untagged", false, true, true, false},    {"MainCamera", false, false, true, false},
        {"MainCamera", false, true, false, false},
    };
    for (const Case& c : cases) {
        // Without this the qualifying camera of the first row would still be there and win the
        // later ones.
        WorldImpl::get().reset();
        auto cam = camera("Cam", c.tag);
        if (c.target) cam->targetTexture = std::make_shared<RenderTexture>(64, 64);
        cam->setEnabled(c.enabled);
        cam->gameObject().setActive(c.active);
        EXPECT_EQ(Camera::main() == cam, c.main) << c.tag << c.target << c.enabled << c.active;
        // Where the camera does not qualify, main() must be empty, not merely some other camera.
        EXPECT_EQ(bool(Camera::main()), c.main);
    }
    // The first qualifying camera in creation order wins.
    WorldImpl::get().reset();
    auto first = camera("First", "MainCamera");
    camera("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(RenderFixture, PreviewLayerIsDrawnOnlyByCamerasWithATarget) {
    renderer("Road", Layers::Default);
    renderer("Skin", Layers::Preview);
    // Layer names are not part of what the fixture resets, so the test resets them itself at its
    // end.
    ASSERT_TRUE(Layers::define(9, "Water"));
    renderer("Sea", 9);
    // Its layer would be drawn, so only the disabled component keeps it out of the lists.
    auto hidden = renderer("Hidden", Layers::Default);
    hidden->setEnabled(false);

    auto main = camera("Main", "MainCamera");
    EXPECT_EQ(names(Render::visibleRenderers(*main)), (std::vector<std::string>{"Road", "Sea"}));
    main->cullingMask = Layers::mask({"Default", "Preview"});  // asking for Preview does not help
    // Sea drops out because layer 9 is not in the new mask; Skin stays out because this camera has
    // no target.
    EXPECT_EQ(names(Render::visibleRenderers(*main)), (std::vector<std::string>{"Road"}));
    EXPECT_FALSE(main->drawsLayer(Layers::Preview));

    auto preview = camera("Preview");
    preview->targetTexture = std::make_shared<RenderTexture>(256, 256);
    preview->cullingMask = Layers::bit(Layers::Preview);
    EXPECT_EQ(names(Render::visibleRenderers(*preview)), (std::vector<std::string>{"Skin"}));

    // Cameras with a target draw first, by depth; then the main camera.
    auto early = camera("Early");
    early->targetTexture = std::make_shared<RenderTexture>(8, 8);
    // Made after Preview, so only the lower depth puts it first in the order.
    early->depth = -1;
    camera("Plain");  // no target, not main: not drawn
    auto order = Render::cameras();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], early);
    EXPECT_EQ(order[1], preview);
    EXPECT_EQ(order[2], main);
    Layers::reset();
}

TEST_F(RenderFixture, CameraProjectsWithTheLeftHandedView) {
    Screen::setSize({400, 800});
    auto cam = camera("Main", "MainCamera");
    cam->transform().setPosition({0, 0, -10});
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    // The origin lies straight ahead, so it lands in the middle of the 400 x 800 screen at (200,
    // 400). The z value is the distance ahead of the camera, here 10.
    const Vec3 centre = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 200, 1e-3);
    EXPECT_NEAR(centre.y, 400, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    // +x is to the right, +y up on screen; behind the camera is negative depth.
    EXPECT_GT(cam->worldToScreenPoint({1, 0, 0}).x, 200);
    EXPECT_GT(cam->worldToScreenPoint({0, 1, 0}).y, 400);
    EXPECT_LT(cam->worldToScreenPoint({0, 0, -20}).z, 0);
    // With a target the aspect comes from the texture, 300 / 100 = 3, and no longer from the
    // screen.
    cam->targetTexture = std::make_shared<RenderTexture>(300, 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 3.0f);
}

TEST_F(RenderFixture, RenderTextureReleaseFreesTheGpuObjectAndSettingsReset) {
    // A width of 0 is raised to 1, and a depth of 7 bits becomes 24.
    auto rt = std::make_shared<RenderTexture>(0, 128, 7);
    EXPECT_EQ(rt->width(), 1);
    EXPECT_EQ(rt->height(), 128);
    EXPECT_EQ(rt->depthBits(), 24);
    EXPECT_TRUE(rt->pixels().empty());
    bool freed = false;
    static int framebuffer = 7;
    // The deleter only sets the flag and frees nothing, since the pointer is to a static int. The
    // flag turns true only if release() lets go of the last owner.
    rt->gpu.object = std::shared_ptr<void>(&framebuffer, [&](void*) { freed = true; });
    EXPECT_TRUE(rt->isCreated());
    rt->release();
    EXPECT_TRUE(freed);
    EXPECT_FALSE(rt->isCreated());

    auto sky = std::make_shared<Material>(MaterialKind::SkyGradient, Vec4(0.2f, 0.4f, 1, 1));
    Render::setSky(sky);
    Render::light().intensity = 2;
    Render::setAmbient(Vec4(0.1f));
    EXPECT_EQ(Render::sky(), sky);
    Render::reset();
    EXPECT_FALSE(Render::sky());
    EXPECT_EQ(Render::light().intensity, 1.0f);
}

TEST_F(RenderFixture, WorldBoundsFollowTheTransform) {
    auto r = renderer("Box", Layers::Default);
    r->transform().setPosition({10, 0, 0});
    r->transform().setLocalScale({2, 1, 1});
    const Bounds b = r->worldBounds();
    // The box reaches 0.5 from its centre on each axis. Doubled along x and moved to 10 that gives
    // 9 to 11, while y and z keep 0.5.
    EXPECT_EQ(b.min, Vec3(9, -0.5f, -0.5f));
    EXPECT_EQ(b.max, Vec3(11, 0.5f, 0.5f));
    r->mesh = nullptr;
    EXPECT_TRUE(r->worldBounds().empty());
}
