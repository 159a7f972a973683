// What the windowed renderer is handed for each canvas: ImGui draw lists built on the CPU, read
// here vertex by vertex (no window needed).
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/draw/CanvasPainter.h"
#include "engine/ui/events/UiDraw.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/Text.h"

using namespace engine;

namespace {

// Canvas y runs up and screen y runs down, so a canvas height y lands at 1136 - y: 100 becomes
// 1036.
constexpr float kScreenH = 1136.0f;

// Owns the list a canvas was painted into, so an earlier painting stays readable after a later
// one. Pointers and references handed out by its methods last only as long as the list does.
struct Painted {
    std::unique_ptr<ImDrawList> list = std::make_unique<ImDrawList>(nullptr);

    // Area covered by the triangles (in list units), and their bounding box.
    float area() const {
        // Half the cross product of two edges per triangle. The absolute value makes winding
        // irrelevant, and overlapping triangles count twice, so a matching area also speaks
        // against double drawing.
        float a = 0;
        for (int i = 0; i + 2 < list->IdxBuffer.Size; i += 3) {
            const ImVec2 p = vtx(i).pos, q = vtx(i + 1).pos, r = vtx(i + 2).pos;
            a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    ImVec4 box() const {
        // Starts inside out, so a list without vertices returns 1e9 and -1e9 unchanged; the
        // "nothing" case expects just that. x and y hold the minimum, z and w the maximum.
        ImVec4 b(1e9f, 1e9f, -1e9f, -1e9f);
        for (const auto& v : list->VtxBuffer) {
            b.x = std::min(b.x, v.pos.x), b.y = std::min(b.y, v.pos.y);
            b.z = std::max(b.z, v.pos.x), b.w = std::max(b.w, v.pos.y);
        }
        return b;
    }
    // The vertex behind index i, whatever command holds it.
    const ImDrawVert& vtx(int i) const {
        // Index values count from their command's VtxOffset, so the command whose range holds i
        // must be found first. Reading the vertex buffer by the bare index would hit the wrong
        // vertex once an offset is not zero.
        for (const auto& cmd : list->CmdBuffer)
            if (static_cast<unsigned>(i) >= cmd.IdxOffset &&
                static_cast<unsigned>(i) < cmd.IdxOffset + cmd.ElemCount)
                return list->VtxBuffer[static_cast<int>(cmd.VtxOffset) + list->IdxBuffer[i]];
        return list->VtxBuffer[list->IdxBuffer[i]];
    }
    // ImGui can leave commands without elements in the list; they draw nothing and would upset the
    // counts and clip checks.
    std::vector<const ImDrawCmd*> commands() const {
        std::vector<const ImDrawCmd*> out;
        for (const auto& c : list->CmdBuffer)
            if (c.ElemCount > 0) out.push_back(&c);
        return out;
    }
};

// World, time, input and UI state are global, so they are reset before each test. The screen is
// 640 x 1136 before the root canvas is created, which gives the tests their fixed pixel positions.
struct CanvasPainterTest : ::testing::Test {
    void SetUp() override {
        log::setEnabled(false);
        WorldImpl::get().reset();
        Time::reset();
        Input::reset();
        UiSystem::reset();
        UiSystem::install();
        UiSystem::setScreenSize({640, kScreenH});
        root = GameObject::create("Canvas");
        canvas = root->addComponent<Canvas>();
    }
    void TearDown() override { WorldImpl::get().reset(); }

    // A node at the canvas's bottom-left corner + pos, of the given size (pivot bottom-left).
    Ref<GameObject> node(const char* name, Vec2 pos, Vec2 size, Ref<GameObject> parent = {}) {
        // Without a parent the node hangs directly under the root canvas.
        auto go = ui::createObject(name, (parent ? parent : root)->transform().ref());
        auto rt = go->getComponent<RectTransform>();
        // With both anchors on one corner the parent's size adds nothing, so the size delta is the
        // full size. The zero pivot then makes the anchored position the node's own bottom-left
        // corner.
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return go;
    }
    // Collects afresh at each call, so changes made to components between two calls show up in the
    // second result.
    Painted paint(size_t canvasIndex = 0) {
        Painted p;
        const auto draws = UiDraw::collect();
        // The ASSERT macros need a void function, so the count is only expected here and the next
        // line guards the access. A missing canvas gives a failure and an empty list.
        EXPECT_GT(draws.size(), canvasIndex);
        if (draws.size() > canvasIndex) CanvasPainter::paint(draws[canvasIndex], kScreenH, *p.list);
        return p;
    }

    Ref<GameObject> root;
    Ref<Canvas> canvas;
};

TEST_F(CanvasPainterTest, FillsCoverTheirShareOfTheRect) {
    // For the radial eighth, a quarter of 180 degrees is 45 degrees from the left edge around
    // (150, 1036). The ray meets the left side at y 986, leaving a triangle of 50 x 50 / 2 = 1250,
    // or 0.125 of the rect. The "whole" case has an amount of 0.3 to show that None ignores it.
    struct Case {
        const char* name;
        Image::FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        float areaShare;  // of the 100 x 100 rect
        ImVec4 box;       // in screen pixels from the top-left
    };
    // The rect spans x 100..200, y (from the top) 936..1036.
    const Case cases[] = {
        {"whole", Image::FillMethod::None, 0.3f, 0, true, 1.0f, {100, 936, 200, 1036}},
        {"left half", Image::FillMethod::Horizontal, 0.5f, 0, true, 0.5f, {100, 936, 150, 1036}},
        {"right quarter", Image::FillMethod::Horizontal, 0.25f, 1, true, 0.25f, {175, 936, 200, 1036}},
        {"nothing", Image::FillMethod::Horizontal, 0.0f, 0, true, 0.0f, {1e9f, 1e9f, -1e9f, -1e9f}},
        // Around the bottom centre: clockwise starts at the left edge and sweeps over the top.
        {"radial half clockwise", Image::FillMethod::Radial180, 0.5f, 0, true, 0.5f, {100, 936, 150, 1036}},
        {"radial half anticlockwise",
         Image::FillMethod::Radial180,
         0.5f,
         0,
         false,
         0.5f,
         {150, 936, 200, 1036}},
        {"radial eighth", Image::FillMethod::Radial180, 0.25f, 0, true, 0.125f, {100, 986, 150, 1036}},
        {"radial full", Image::FillMethod::Radial180, 1.0f, 0, true, 1.0f, {100, 936, 200, 1036}},
    };
    // One image serves all the cases, so each pass has to set all four fill fields or it would
    // inherit them from the case before.
    auto go = node("Img", {100, 100}, {100, 100});
    auto img = go->addComponent<Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->fillMethod = c.method;
        img->setFillAmount(c.amount);
        img->fillOrigin = c.origin;
        img->clockwise = c.clockwise;
        const Painted p = paint();
        EXPECT_NEAR(p.area(), c.areaShare * 100 * 100, 1.0f);
        const ImVec4 b = p.box();
        EXPECT_NEAR(b.x, c.box.x, 0.01f);
        EXPECT_NEAR(b.y, c.box.y, 0.01f);
        EXPECT_NEAR(b.z, c.box.z, 0.01f);
        EXPECT_NEAR(b.w, c.box.w, 0.01f);
    }
}

TEST_F(CanvasPainterTest, MasksClipAndGroupsFadeWhatTheyHold) {
    auto mask = node("Mask", {50, 50}, {200, 100});
    mask->addComponent<RectMask>();
    // Larger than the mask on purpose: its own rect would reach x 450, so a clip that ends at 250
    // can only come from the mask.
    auto inner = node("Inner", {0, 0}, {400, 400}, mask);
    auto img = inner->addComponent<Image>();
    img->color = {1, 0, 0, 0.8f};
    auto label = node("Label", {0, 0}, {200, 60}, mask)->addComponent<Text>("Hi");
    mask->addComponent<CanvasGroup>()->alpha = 0.5f;

    const Painted p = paint();
    const auto cmds = p.commands();
    ASSERT_FALSE(cmds.empty());
    for (const ImDrawCmd* c : cmds) {
        // The mask's rect, flipped to y-down pixels: x 50..250, y 986..1086.
        EXPECT_NEAR(c->ClipRect.x, 50, 0.01f);
        EXPECT_NEAR(c->ClipRect.y, kScreenH - 150, 0.01f);
        EXPECT_NEAR(c->ClipRect.z, 250, 0.01f);
        EXPECT_NEAR(c->ClipRect.w, kScreenH - 50, 0.01f);
    }
    // Image alpha 0.8 x group 0.5; text colour alpha 1 x 0.5.
    const ImU32 imgAlpha = (p.list->VtxBuffer[0].col >> IM_COL32_A_SHIFT) & 0xFF;
    // 0.8 x 0.5 x 255 = 102. The text below gets 127.5, which lround takes up to 128.
    EXPECT_EQ(imgAlpha, static_cast<ImU32>(std::lround(0.4f * 255)));
    // Without any glyphs the last vertex would belong to the image, and the text check would read
    // the wrong colour.
    ASSERT_GT(p.list->VtxBuffer.Size, 4);
    const ImU32 textAlpha = (p.list->VtxBuffer.back().col >> IM_COL32_A_SHIFT) & 0xFF;
    EXPECT_EQ(textAlpha, static_cast<ImU32>(std::lround(0.5f * 255)));
    // Four vertices for the image quad, then four per glyph. The image comes first, so vertex 0 is
    // its and the last one is the label's.
    EXPECT_EQ(p.list->VtxBuffer.Size, 4 + 4 * static_cast<int>(label->layout().glyphs().size()));

    // An invisible group draws nothing; a transparent image draws nothing (it still takes the pointer).
    mask->getComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(paint().list->VtxBuffer.Size, 0);
    // The group is made opaque again so that the empty result below comes from the image's zero
    // alpha and the empty string, not from the group.
    mask->getComponent<CanvasGroup>()->alpha = 1.0f;
    img->color.a = 0.0f;
    label->setText("");
    EXPECT_EQ(paint().list->VtxBuffer.Size, 0);
}

TEST_F(CanvasPainterTest, ImagesCarryTheirTextureAndItsRegion) {
    auto tex = std::make_shared<Texture>(64, 32);
    // The sprite is the right half of the texture's top row of 16 pixels.
    auto sprite = std::make_shared<Sprite>(tex, Rect{32, 16, 32, 16});
    auto a = node("Sprite", {0, 0}, {100, 50})->addComponent<Image>();
    a->sprite = sprite;
    auto rt = std::make_shared<RenderTexture>(128, 128);
    auto b = node("Raw", {200, 0}, {100, 100})->addComponent<RawImage>();
    b->texture = rt;
    node("Plain", {400, 0}, {10, 10})->addComponent<Image>();

    const Painted p = paint();
    const auto cmds = p.commands();
    // Each change of texture needs its own command, and the commands follow the order in which the
    // nodes were created. The image without a sprite draws from the font atlas.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0]->TextureId, CanvasPainter::textureId(tex.get()));
    EXPECT_EQ(cmds[1]->TextureId, CanvasPainter::textureId(rt.get()));
    EXPECT_EQ(cmds[2]->TextureId, CanvasPainter::fontAtlasId());
    // Texture rows run bottom-up, so the rect's bottom-left corner (screen y 1136) takes (0.5, 0.5)
    // and its top-right (screen y 1086) takes (1, 1).
    float u0 = 2, v0 = 2, u1 = -1, v1 = -1;
    // Corners are found by position, so the order of the quad's vertices is free. The start values
    // lie outside 0..1, so a corner that is not found fails the checks.
    for (int i = 0; i < 4; ++i) {
        const ImDrawVert& v = p.list->VtxBuffer[i];
        if (v.pos.x == 0 && v.pos.y == kScreenH) u0 = v.uv.x, v0 = v.uv.y;
        if (v.pos.x == 100 && v.pos.y == kScreenH - 50) u1 = v.uv.x, v1 = v.uv.y;
    }
    EXPECT_FLOAT_EQ(u0, 0.5f);
    EXPECT_FLOAT_EQ(v0, 0.5f);
    EXPECT_FLOAT_EQ(u1, 1.0f);
    EXPECT_FLOAT_EQ(v1, 1.0f);
}

TEST_F(CanvasPainterTest, AWorldSpaceCanvasIsPaintedInItsOwnPlane) {
    auto world = GameObject::create("Label");
    auto c = world->addComponent<Canvas>();
    c->renderMode = CanvasRenderMode::WorldSpace;
    world->getComponent<RectTransform>()->setSizeDelta({200, 100});
    world->transform().setPosition({5, 2, 10});
    // At this scale the 200 x 100 rect is 2 x 1 world units.
    world->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    world->transform().setRotation(fromEuler(0, 90, 0));
    auto img = ui::createObject("Back", world->transform().ref());
    img->getComponent<RectTransform>()->stretchToParent();
    img->addComponent<Image>();

    const auto draws = UiDraw::collect();
    // The fixture's root canvas may be collected too, so the draw is picked by its flag and not by
    // its index.
    auto it = std::find_if(draws.begin(), draws.end(), [](const UiCanvasDraw& d) { return d.worldSpace; });
    ASSERT_NE(it, draws.end());
    Painted p;
    // The screen height is passed here as well, but the box below shows that no flip is applied to
    // a world-space canvas.
    CanvasPainter::paint(*it, kScreenH, *p.list);
    // The plane's own units (y up, centred on the pivot), not screen pixels.
    const ImVec4 b = p.box();
    EXPECT_NEAR(b.x, -100, 1e-3f);
    EXPECT_NEAR(b.y, -50, 1e-3f);
    EXPECT_NEAR(b.z, 100, 1e-3f);
    EXPECT_NEAR(b.w, 50, 1e-3f);
    // And the plane sits where the canvas stands in the world.
    const Vec4 corner = it->canvasToWorld * Vec4(100, 50, 0, 1);
    EXPECT_NEAR(corner.x, 5.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 2.5f, 1e-4f);
    EXPECT_NEAR(corner.z, 9.0f, 1e-4f);
}

TEST_F(CanvasPainterTest, AWorldSpaceCanvasStaysWherePlacedWhetherBeforeOrAfterItsSize) {
    // Templates place their labels both ways: a write before the rect's first layout is kept too.
    for (const bool placeFirst : {true, false}) {
        // Clears the previous pass and the fixture's root canvas, so exactly one draw is left to
        // collect.
        WorldImpl::get().reset();
        auto holder = GameObject::create("Holder");
        holder->transform().setPosition({1, 0, 4});
        auto world = ui::createObject("Label", holder->transform().ref());
        world->addComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
        auto rt = world->getComponent<RectTransform>();
        // The size is set either here or after the placement; position, rotation and scale must
        // come out the same.
        if (!placeFirst) rt->setSize({200, 100});
        world->transform().setLocalPosition({0, 1.3f, -0.05f});
        world->transform().setLocalEulerAngles({90, 0, 0});
        world->transform().setLocalScale(Vec3(0.01f));
        if (placeFirst) rt->setSize({200, 100});
        world->addComponent<Text>("x");

        const auto draws = UiDraw::collect();
        ASSERT_EQ(draws.size(), 1u);
        // The holder's (1, 0, 4) plus the local (0, 1.3, -0.05) gives (1, 1.3, 3.95).
        const Vec4 origin = draws[0].canvasToWorld * Vec4(0, 0, 0, 1);
        EXPECT_NEAR(origin.x, 1.0f, 1e-5f) << placeFirst;
        EXPECT_NEAR(origin.y, 1.3f, 1e-5f) << placeFirst;
        EXPECT_NEAR(origin.z, 3.95f, 1e-5f) << placeFirst;
        // Lying flat, its up along the world's +z.
        const Vec4 top = draws[0].canvasToWorld * Vec4(0, 50, 0, 1);
        EXPECT_NEAR(top.y, 1.3f, 1e-5f) << placeFirst;
        EXPECT_NEAR(top.z, 4.45f, 1e-5f) << placeFirst;
    }
}

TEST_F(CanvasPainterTest, AnOutlinedTextDrawsItsRimUnderEveryGlyph) {
    auto label = node("Label", {100, 100}, {300, 80})->addComponent<Text>("A1");
    label->color = {1, 1, 1, 1};
    // Painted before the outline is set, as the reference for where the glyphs stand.
    const Painted plain = paint();
    const int glyphs = static_cast<int>(label->layout().glyphs().size());
    ASSERT_EQ(glyphs, 2);
    ASSERT_EQ(plain.list->VtxBuffer.Size, 4 * glyphs);

    label->outlineColor = {0, 0, 0, 1};
    label->outlineWidth = 3.0f;
    label->gameObject().addComponent<CanvasGroup>()->alpha = 0.5f;
    const Painted rim = paint();
    // Eight rim quads and the glyph itself make nine quads per glyph: 9 x 4 x 2 = 72 vertices.
    ASSERT_EQ(rim.list->VtxBuffer.Size, 9 * 4 * glyphs);
    auto rgba = [](ImU32 c, int shift) { return (c >> shift) & 0xFF; };
    const ImU32 half = static_cast<ImU32>(std::lround(0.5f * 255));
    // Eight stamps per glyph in the outline colour first, each shifted by the width...
    for (int i = 0; i < 8 * 4 * glyphs; ++i) {
        // The first 64 vertices are all rim. Drawn glyph by glyph instead, the rim of the "1"
        // could cover part of the "A".
        const ImU32 c = rim.list->VtxBuffer[i].col;
        EXPECT_EQ(rgba(c, IM_COL32_R_SHIFT), 0u);
        EXPECT_EQ(rgba(c, IM_COL32_A_SHIFT), half) << "faded with the group";
    }
    // The same corner of the first glyph, without a rim and in its first stamp: the shift must be
    // 3 long, in whichever direction it goes.
    const ImVec2 a = plain.list->VtxBuffer[0].pos, b = rim.list->VtxBuffer[0].pos;
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 3.0f, 1e-3f);
    // ...then the glyphs themselves on top, where they stood without the rim.
    for (int i = 0; i < 4 * glyphs; ++i) {
        // Skips the 64 rim vertices; the red channel tells the white glyphs from the black rim.
        const ImDrawVert& v = rim.list->VtxBuffer[8 * 4 * glyphs + i];
        EXPECT_EQ(rgba(v.col, IM_COL32_R_SHIFT), 255u);
        EXPECT_FLOAT_EQ(v.pos.x, plain.list->VtxBuffer[i].pos.x);
        EXPECT_FLOAT_EQ(v.pos.y, plain.list->VtxBuffer[i].pos.y);
    }
}

}  // namespace
