// The 3D scene as drawn: every mesh kind and material kind, a mesh with two material slots, the
// sky, world-space labels in the scene, and a preview camera's render texture on a RawImage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowedTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/Text.h"
#include "engine/window/SceneRenderer.h"

namespace {

using namespace engine;
using rendertest::differs;
using rendertest::near;

// Builds a small scene by hand in the test window and reads the drawn frame back. camera() and
// object() place things in world units, and at() turns a world point into the pixel the given
// camera shows it at. Tests can therefore ask what colour stands at a place in the world instead
// of keeping pixel positions that shift with the window.
class SceneTest : public rendertest::WindowedTest {
protected:
    // The tag defaults to MainCamera, so a test that adds a second camera passes another tag to
    // keep the main one unambiguous.
    Ref<Camera> camera(Vec3 at, Vec3 lookAt, const char* tag = "MainCamera") {
        auto go = GameObject::create("Camera");
        go->setTag(tag);
        go->transform().setPosition(at);
        // The position has to be set before this call, since the direction to look in is measured
        // from where the camera stands.
        go->transform().lookAt(lookAt);
        return go->addComponent<Camera>();
    }
    // The rotation is in degrees about x, y and z: callers pass values such as 180 and -90. The
    // mesh and material are shared pointers, so a test may hand the same mesh to many objects.
    Ref<GameObject> object(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vec3 at,
                           Vec3 euler = Vec3(0.0f)) {
        auto go = GameObject::create(name);
        go->transform().setPosition(at);
        go->transform().setRotation(fromEuler(euler));
        go->addComponent<MeshRenderer>(std::move(mesh), std::move(m));
        return go;
    }
    static std::shared_ptr<Material> material(MaterialKind kind, Vec4 color) {
        return std::make_shared<Material>(kind, color);
    }
    // Samples the pixel a world point projects to, cutting the fraction off both coordinates. The
    // projection knows nothing of what covers the point, so the result is whatever is drawn in
    // front there. Points are therefore picked on or near the visible surface: a box 0.9 deep
    // centred at z = 0 is read at z = -0.45, its face toward a camera on the -z side.
    Vec4 at(const std::shared_ptr<Texture>& shot, const Camera& cam, Vec3 world) {
        const Vec3 s = cam.worldToScreenPoint(world);
        return shot->pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    void SetUp() override {
        WindowedTest::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so without this check
        // the lines below would run on a window that failed to start.
        if (HasFatalFailure()) return;
        // The light travels down and toward +z. For a face looking straight back at the camera the
        // cosine is 1 / sqrt(1.25), about 0.89, so plain cosine shading with the values below
        // gives 0.7 * 0.89 + 0.3, about 0.93 of the material's colour: bright, yet clearly under
        // full.
        Render::light().direction = glm::normalize(Vec3(0.0f, -0.5f, 1.0f));  // from behind the camera
        Render::light().color = Vec4(1.0f);
        Render::light().intensity = 0.7f;
        Render::setAmbient({0.3f, 0.3f, 0.3f, 1.0f});
    }
};

TEST_F(SceneTest, EveryMeshKindAndMaterialKindDrawsInItsColour) {
    // The first colour is the one at the zenith and secondColor the one at the horizon. They
    // differ most in red, 0.1 against 0.9, which is what the sky checks compare.
    auto sky = material(MaterialKind::SkyGradient, {0.1f, 0.3f, 0.9f, 1});
    sky->secondColor = {0.9f, 0.9f, 0.8f, 1};
    Render::setSky(sky);
    // Eye and target share the height 0.8, so the view is level and the horizon falls on the
    // middle row of the picture. At 60 degrees and 13 units away the view reaches 13 * tan(30),
    // about 7.5 units, either side of the target along the axis the angle is measured on.
    auto cam = camera({0, 0.8f, -13}, {0, 0.8f, 0});
    cam->fieldOfView = 60;

    const Vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, magenta{1, 0, 1, 1}, cyan{0, 1, 1, 1},
        orange{1, 0.5f, 0, 1};
    const Vec4 yellow{1, 1, 0, 1}, purple{0.5f, 0, 1, 1};
    // The material that takes this texture is white, so any yellow on the cylinder can only come
    // from the texture.
    auto yellowTex = std::make_shared<Texture>(4, 4, Vec4(1, 1, 0, 1));
    auto texturedLit = material(MaterialKind::Lit, {1, 1, 1, 1});
    texturedLit->texture = yellowTex;
    // Faces to the camera: flat meshes lie in xz facing +y, turned up to face -z.
    const Vec3 upright{-90, 0, 0};
    object("Box", MeshBuilder::box(), material(MaterialKind::Lit, red), {-1.8f, 3, 0});
    object("Wedge", MeshBuilder::wedge(), material(MaterialKind::Unlit, green), {-0.6f, 3, 0}, {0, 180, 0});
    object("Cylinder", MeshBuilder::cylinder(), texturedLit, {0.6f, 3, 0});
    object("Cone", MeshBuilder::cone(), material(MaterialKind::Unlit, magenta), {1.8f, 3, 0});
    object("Disc", MeshBuilder::disc(), material(MaterialKind::Unlit, cyan), {-1.8f, 1.2f, 0}, upright);
    object("Sphere", MeshBuilder::sphere(), material(MaterialKind::Lit, {1, 1, 1, 1}), {-0.6f, 1.2f, 0});
    object("Ring", MeshBuilder::ring(0.2f, 0.5f), material(MaterialKind::Unlit, orange), {0.6f, 1.2f, 0},
           upright);
    // A transparent quad half over a lit red box.
    object("Behind", MeshBuilder::box(), material(MaterialKind::Unlit, red), {1.8f, 1.2f, 0.5f});
    // The quad spans x from 1.5 to 2.7, while a unit box at x = 1.8 ends at 2.3. One point of the
    // glass, x = 1.8, thus has the box behind it, and another, x = 2.6, has only sky. The quad is
    // also nearer to the camera, at z = -0.5, so the box must already be in the picture when the
    // glass is blended.
    object("Glass", MeshBuilder::quad({1.2f, 1.2f}), material(MaterialKind::Transparent, {0, 0, 1, 0.5f}),
           {2.1f, 1.2f, -0.5f});
    // One mesh, two slots: the left box takes slot 0, the right box slot 1.
    std::shared_ptr<const Mesh> cube = MeshBuilder::box({0.9f, 0.9f, 0.9f});
    // The last value of each part is the index into the renderer's material list. The boxes are
    // 0.9 wide and moved 0.5 to either side, so they cover -0.95 to -0.05 and 0.05 to 0.95 and
    // never touch.
    MeshPart parts[] = {{cube, glm::translate(Mat4(1.0f), Vec3(-0.5f, 0, 0)), 0},
                        {cube, glm::translate(Mat4(1.0f), Vec3(0.5f, 0, 0)), 1}};
    // Built without object(), which takes a single material, because this renderer needs a list
    // with one entry for each slot.
    auto twoSlots = GameObject::create("TwoSlots");
    twoSlots->transform().setPosition({0, -0.8f, 0});
    twoSlots->addComponent<MeshRenderer>(
        Mesh::combine(parts), std::vector<std::shared_ptr<Material>>{material(MaterialKind::Unlit, yellow),
                                                                     material(MaterialKind::Unlit, purple)});

    auto shot = capture("scene");
    ASSERT_TRUE(shot);
    // The sky: its zenith colour at the top, paler toward the horizon.
    const Vec4 top = shot->pixel(5, shot->height() - 3), low = shot->pixel(5, shot->height() / 2 + 40);
    EXPECT_GT(top.b, top.r + 0.3f);
    EXPECT_GT(low.r, top.r + 0.2f);
    // Unlit kinds show their colour exactly.
    EXPECT_TRUE(near(at(shot, *cam, {-0.6f, 3, -0.3f}), green));
    EXPECT_TRUE(near(at(shot, *cam, {1.8f, 2.9f, 0}), magenta));
    EXPECT_TRUE(near(at(shot, *cam, {-1.8f, 1.2f, 0}), cyan));
    // The ring runs from radius 0.2 to 0.5 around x = 0.6, so x = 0.95 is 0.35 out and lies within
    // the band, while the centre lies in the hole. Through the hole the sky shows, whose exact
    // colour is not pinned here, hence only a check that it is not orange.
    EXPECT_TRUE(near(at(shot, *cam, {0.95f, 1.2f, 0}), orange)) << "on the ring";
    EXPECT_TRUE(differs(at(shot, *cam, {0.6f, 1.2f, 0}), orange)) << "the ring's hole";
    EXPECT_TRUE(near(at(shot, *cam, {-0.5f, -0.8f, -0.45f}), yellow)) << "slot 0";
    EXPECT_TRUE(near(at(shot, *cam, {0.5f, -0.8f, -0.45f}), purple)) << "slot 1";
    // Lit kinds: their hue, shaded by the light and ambient.
    const Vec4 box = at(shot, *cam, {-1.8f, 3, -0.5f});
    EXPECT_GT(box.r, 0.6f);
    // Green and blue stay near zero because neither the white light nor the grey ambient can add a
    // hue that the material lacks.
    EXPECT_LT(box.g + box.b, 0.1f);
    EXPECT_LT(box.r, 0.99f) << "shaded, not flat";
    const Vec4 cyl = at(shot, *cam, {0.6f, 3, -0.5f});
    EXPECT_GT(cyl.r, 0.6f);
    EXPECT_GT(cyl.g, 0.6f);
    EXPECT_LT(cyl.b, 0.1f) << "the texture's yellow";
    const Vec4 sphere = at(shot, *cam, {-0.6f, 1.2f, -0.5f});
    // A white surface under white light and grey ambient must stay neutral, so red and blue are
    // compared with each other and not with a fixed brightness.
    EXPECT_NEAR(sphere.r, sphere.b, 0.02f);
    EXPECT_GT(sphere.r, 0.5f);
    // Transparent: half its blue over the red box behind, plain blue where nothing is behind but sky.
    const Vec4 mixed = at(shot, *cam, {1.8f, 1.2f, -0.5f});
    // With alpha 0.5 the blend is 0.5 * (0, 0, 1) + 0.5 * (1, 0, 0) = (0.5, 0, 0.5). The box
    // behind is unlit, so shading does not disturb these numbers.
    EXPECT_NEAR(mixed.r, 0.5f, 0.05f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.05f);
    const Vec4 overSky = at(shot, *cam, {2.6f, 1.2f, -0.5f});
    // The sky's red is at most 0.9 and its blue at least 0.8, so half of each under half of the
    // glass gives at most 0.45 red against at least 0.9 blue.
    EXPECT_GT(overSky.b, overSky.r + 0.2f) << "blue glass over the pale sky";
}

TEST_F(SceneTest, WorldSpaceLabelsStandInTheSceneAndHideBehindWhatIsInFront) {
    auto cam = camera({0, 0, -6}, {0, 0, 0});
    // A plain black clear makes empty space an exact colour, so the test can tell a missing label
    // from one that is there.
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->clearColor = {0, 0, 0, 1};
    // Makes a label of 160 by 60 canvas units scaled by 0.01, which is 1.6 by 0.6 world units
    // around its position. It therefore reaches 0.8 to each side and 0.3 up and down, and the
    // sample points below follow from that.
    auto label = [&](const char* name, Vec3 at) {
        auto go = GameObject::create(name);
        auto c = go->addComponent<Canvas>();
        c->renderMode = CanvasRenderMode::WorldSpace;
        go->getComponent<RectTransform>()->setSizeDelta({160, 60});
        go->transform().setPosition(at);
        go->transform().setLocalScale({0.01f, 0.01f, 0.01f});
        // The back is created before the name so that the glyphs are drawn on top of it. In the
        // other order the white would cover them.
        auto bg = ui::createObject("Back", go->transform().ref());
        bg->getComponent<RectTransform>()->stretchToParent();
        bg->addComponent<Image>()->color = {1, 1, 1, 1};
        auto text = ui::createObject("Name", go->transform().ref());
        text->getComponent<RectTransform>()->stretchToParent();
        auto t = text->addComponent<Text>("P1");
        t->color = {0, 0, 0, 1};
        t->fontSize = 60;
        t->alignment = TextAlignment::MiddleCenter;
        return go;
    };
    label("Front", {-0.9f, 0, 0});
    label("Behind", {0.9f, 0, 2});
    // A box between the camera and the second label's middle.
    object("Wall", MeshBuilder::box({0.6f, 0.6f, 0.2f}), material(MaterialKind::Unlit, {0, 0.6f, 0, 1}),
           {0.9f, 0, 1});

    auto shot = capture("labels");
    ASSERT_TRUE(shot);
    // The front label: its white back, its black glyphs, projected where the label stands.
    EXPECT_TRUE(near(at(shot, *cam, {-0.9f - 0.7f, 0.2f, 0}), {1, 1, 1, 1}));
    int ink = 0;
    // Walks along the label's middle height in steps of 0.01, about 60 samples around its centre
    // at x = -0.9. The back is white, so a red value under 0.3 can only be a glyph stroke.
    for (float x = -1.2f; x < -0.6f; x += 0.01f)
        if (at(shot, *cam, {x, 0, 0}).r < 0.3f) ++ink;
    EXPECT_GT(ink, 5) << "the name's glyphs";
    EXPECT_TRUE(near(at(shot, *cam, {-0.9f, 0.5f, 0}), {0, 0, 0, 1})) << "nothing above the label";
    // The label behind the wall: hidden where the wall is, seen around it.
    EXPECT_TRUE(near(at(shot, *cam, {0.9f, 0, 1}), {0, 0.6f, 0, 1}));
    // Seen from z = -6, the wall's left edge at x = 0.6, z = 0.9 falls on the label's plane at 0.6
    // * 8 / 6.9, about 0.70. The point at x = 0.2 is well left of that and still inside the label,
    // which begins at 0.1.
    EXPECT_TRUE(near(at(shot, *cam, {0.9f - 0.7f, 0.2f, 2}), {1, 1, 1, 1}));
}

TEST_F(SceneTest, APreviewCameraDrawsIntoARenderTextureThatARawImageShows) {
    // Both cameras look at the same spot; only the preview camera draws the Preview layer.
    auto main = camera({0, 0, -4}, {0, 0, 0});
    main->clearFlags = Camera::ClearFlags::SolidColor;
    main->clearColor = {0, 0, 0, 1};
    auto rt = std::make_shared<RenderTexture>(128, 128);
    auto preview = camera({0, 0, -4}, {0, 0, 0}, "Untagged");
    preview->targetTexture = rt;
    preview->clearFlags = Camera::ClearFlags::SolidColor;
    // Grey here and black for the main camera, so the background colour alone tells which camera
    // filled a pixel.
    preview->clearColor = {0.25f, 0.25f, 0.25f, 1};
    // The mask is a set of layer bits, and this one holds the single Preview bit, so objects on
    // other layers stay out of the texture. The main camera keeps its default mask, which the last
    // check relies on to leave that layer out.
    preview->cullingMask = Layers::bit(Layers::Preview);
    auto skin =
        object("Skin", MeshBuilder::sphere(1.5f), material(MaterialKind::Unlit, {0, 1, 0, 1}), {0, 0, 0});
    skin->setLayer(Layers::Preview);

    auto root = GameObject::create("Canvas");
    root->addComponent<Canvas>();
    auto rawGo = ui::createObject("Preview", root->transform().ref());
    auto rtf = rawGo->getComponent<RectTransform>();
    // Anchors and pivot all sit at the top left corner, so the offset (10, -10) and the size 160
    // place the image at x from 10 to 170 and from 10 to 170 below the top edge. Its centre is
    // then (90, h - 90), and (14, h - 14) is just inside its corner.
    rtf->setAnchors({0, 1}, {0, 1});
    rtf->setPivot({0, 1});
    rtf->setSizeDelta({160, 160});
    rtf->setAnchoredPosition({10, -10});
    // The camera draws into the same texture object that the image shows, so the test needs no
    // copying step between the two.
    rawGo->addComponent<RawImage>()->texture = rt;

    auto shot = capture("preview");
    ASSERT_TRUE(shot);
    const int h = shot->height();
    EXPECT_TRUE(near(shot->pixel(90, h - 90), {0, 1, 0, 1})) << "the skin, in the raw image";
    EXPECT_TRUE(near(shot->pixel(14, h - 14), {0.25f, 0.25f, 0.25f, 1})) << "the preview's background";
    // The window's centre is clear of the raw image and straight ahead of the main camera, where
    // the sphere would appear if that camera drew its layer.
    EXPECT_TRUE(near(shot->pixel(shot->width() / 2, h / 2), {0, 0, 0, 1})) << "the main camera leaves it out";
}

TEST_F(SceneTest, AParticleBurstAndATrailDrawWithTheScene) {
    auto cam = camera({0, 0, -8}, {0, 0, 0});
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->clearColor = {0, 0, 0, 1};
    auto fx = GameObject::create("Burst");
    fx->transform().setPosition({0, 1, 0});
    auto ps = fx->addComponent<ParticleSystem>();
    ps->main().loop = false;
    ps->main().duration = 1;
    // A life of 100 seconds outlasts the test. With no steady emission and one burst of 40 at time
    // 0, the count is exactly 40 whenever the picture is taken.
    ps->main().startLifetime = RandomRange(100);
    ps->main().startSpeed = RandomRange(0.5f, 1.5f);
    ps->main().startSize = RandomRange(0.35f);
    ps->main().startColor = {1, 0.5f, 0, 1};
    // Particle positions are kept in world space, so the check below can pass them to at() without
    // applying the emitter's transform.
    ps->main().simulationSpace = ParticleSystem::Space::World;
    ps->emission().rateOverTime = 0;
    ps->emission().bursts = {ParticleBurst{0, 40}};
    ps->shape().type = ParticleSystem::ShapeType::Sphere;
    ps->shape().setRadius(0.1f);

    auto mover = GameObject::create("Runner");
    mover->transform().setPosition({-2, -1.5f, 0});
    auto trail = mover->addComponent<TrailRenderer>();
    trail->time = 100;
    trail->startWidth = trail->endWidth = 0.3f;
    trail->startColor = trail->endColor = {0, 1, 1, 1};
    // Shorter than the runner's step of 0.1, so that no step is too small to leave a point on the
    // trail.
    trail->minVertexDistance = 0.05f;
    for (int i = 1; i <= 20; ++i) {
        mover->transform().setPosition({-2 + 0.1f * static_cast<float>(i), -1.5f, 0});
        // One frame for each step lets the trail see every position on the way from x = -2 to x =
        // 0. Moving in a loop without frames would show it only the last one.
        frames(1);
    }

    auto shot = capture("particles");
    ASSERT_TRUE(shot);
    ASSERT_EQ(ps->particleCount(), 40);
    // Each particle shows as a dot of its colour where it is (the dots may overlap).
    int seen = 0;
    for (const Particle& p : ps->particles()) {
        const Vec4 c = at(shot, *cam, p.position);
        // The limits are wide because dots overlap and blend at their edges, and the count below
        // accepts 36 of 40 for the same reason.
        if (c.r > 0.8f && c.g > 0.3f && c.g < 0.7f && c.b < 0.1f) ++seen;
    }
    EXPECT_GE(seen, 36);
    // The burst starts at y = 1 and its fastest particle moves 1.5 units a second, so it needs
    // roughly a second and a half to come near this point. Running many more frames before the
    // capture would break the check.
    EXPECT_TRUE(near(at(shot, *cam, {0, 3.5f, 0}), {0, 0, 0, 1})) << "above the burst";
    // The ribbon along the runner's path, the same colour all along.
    for (float x : {-1.8f, -1.0f, -0.2f}) EXPECT_TRUE(near(at(shot, *cam, {x, -1.5f, 0}), {0, 1, 1, 1})) << x;
    // The ribbon is 0.3 wide, so it reaches only 0.15 from its middle, and this point is 0.4 above
    // it.
    EXPECT_TRUE(near(at(shot, *cam, {-1.0f, -1.1f, 0}), {0, 0, 0, 1})) << "beside the ribbon";
    EXPECT_TRUE(near(at(shot, *cam, {-2.6f, -1.5f, 0}), {0, 0, 0, 1})) << "before it began";
}

TEST_F(SceneTest, ThousandsOfBoxesInAFewMaterialsTakeOneDrawCallEach) {
    auto cam = camera({0, 25, -12}, {0, 0, 10});
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 4; ++i)
        materials.push_back(material(MaterialKind::Lit, {0.2f * static_cast<float>(i + 1), 0.5f, 0.5f, 1}));
    auto box = MeshBuilder::box({0.3f, 0.3f, 0.3f});
    // Lays out 20 columns and 50 rows, x from -4 to 3.6 and z from 0 to 19.6. Neighbours take
    // different materials, 250 boxes for each, so drawing in order of creation would change
    // material at every box. Four draw calls are reached only if boxes with the same mesh and
    // material are gathered first.
    for (int i = 0; i < 1000; ++i) {
        auto go = GameObject::create("Box");
        go->transform().setPosition(
            {0.4f * static_cast<float>(i % 20) - 4, 0, 0.4f * static_cast<float>(i / 20)});
        go->addComponent<MeshRenderer>(box, materials[static_cast<size_t>(i % 4)]);
    }
    // One behind the camera is left out.
    object("Behind", box, materials[0], {0, 20, -40});
    auto shot = capture("boxes");
    // The counts belong to the last drawn frame, so they are read right after the capture.
    const auto& stats = window::SceneRenderer::lastFrame();
    EXPECT_EQ(stats.drawCalls, 4);
    // The box behind the camera shares its mesh and material with one of the groups. If it were
    // drawn, the draw calls would still be 4, and only this count, at 1001, would show it.
    EXPECT_EQ(stats.instances, 1000);
    EXPECT_EQ(stats.culled, 1);
}

}  // namespace
