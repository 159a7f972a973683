/*
 * Covers the path from pixels to loaded assets: textures are edited in memory, saved as PNG, read
 * back directly and again through the resource loader as sprites. Materials are registered by path
 * and then shared between loads until an instance is made. Loader registrations and the assets
 * folder are shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct GfxResources : ::testing::Test {
    const testsupport::TempDir dir{"voltkin-gfx"};
    // Refers into dir, so it must stay declared after it: members are initialized in declaration
    // order.
    const std::filesystem::path& tmp = dir.path;
    void SetUp() override {
        log::setEnabled(false);
        Resources::clearRegistrations();
    }
    void TearDown() override {
        Resources::clearRegistrations();
        // The sprite test points the assets folder at its temporary directory, and that must not
        // carry over to later tests.
        Resources::setAssetsDir("assets");
        log::setEnabled(true);
    }
};

}  // namespace

TEST_F(GfxResources, TexturePixelsVersionsAndRefusedData) {
    Texture t(3, 2, Vec4(0, 0, 1, 1));
    // Four bytes per pixel: 3 * 2 * 4 = 24.
    EXPECT_EQ(t.pixels().size(), 24u);
    EXPECT_EQ(t.pixel(2, 1), Vec4(0, 0, 1, 1));
    const uint64_t v = t.version();
    t.setPixel(1, 0, Vec4(1, 0.5f, 0, 1));
    EXPECT_GT(t.version(), v);
    // Channels are stored as bytes: 0.5 * 255 = 127.5 rounds up to 128, so the value read back is
    // slightly above 0.5.
    EXPECT_NEAR(t.pixel(1, 0).g, 128.0f / 255.0f, 1e-6f);
    t.setPixel(3, 0, Vec4(1));  // outside: ignored
    EXPECT_EQ(t.pixel(-1, 0), Vec4(0));

    const uint64_t before = t.version();
    // A 2 x 2 image needs 16 bytes. With 15 the call is refused and both size and version stay as
    // they were.
    EXPECT_FALSE(t.setPixels(2, 2, std::vector<uint8_t>(15)));
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.version(), before);
    EXPECT_TRUE(t.setPixels(1, 1, {1, 2, 3, 4}));
    EXPECT_EQ(t.width(), 1);
}

TEST_F(GfxResources, PngRoundTripKeepsBottomRowFirstAndLoadsAsSprite) {
    Texture t(2, 3, Vec4(0, 0, 0, 1));
    t.setPixel(0, 0, Vec4(1, 0, 0, 1));     // bottom-left
    t.setPixel(1, 2, Vec4(0, 1, 0, 0.5f));  // top-right, half transparent
    std::filesystem::create_directories(tmp / "UI");
    ASSERT_TRUE(t.savePng(tmp / "UI" / "Dot.png"));

    auto back = Texture::loadPng(tmp / "UI" / "Dot.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->height(), 3);
    // PNG is lossless, so the bytes must match exactly, including the half-transparent alpha.
    EXPECT_EQ(back->pixels(), t.pixels());

    // SetUp cleared the registrations, so the image loaders must be registered before the load
    // below can find a file.
    registerImageLoaders();
    Resources::setAssetsDir(tmp);
    auto sprite = Resources::load<Sprite>("UI/Dot");
    ASSERT_TRUE(sprite);
    // A sprite loaded from an image covers the whole texture.
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 2, 3}));
    EXPECT_EQ(sprite->texture->pixel(0, 0), Vec4(1, 0, 0, 1));
    EXPECT_FALSE(Resources::load<Texture>("UI/Missing"));
    EXPECT_FALSE(Texture::loadPng(tmp / "nothing.png"));
    EXPECT_FALSE(Texture().savePng(tmp / "empty.png"));
}

TEST_F(GfxResources, SpriteUvRectIsTheRectInTextureUnits) {
    auto tex = std::make_shared<Texture>(200, 100);
    Sprite s(tex, Rect{50, 25, 100, 50});
    // x is 50/200, y is 25/100, width is 100/200 and height is 50/100.
    EXPECT_EQ(s.uvRect(), (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(Sprite().uvRect(), (Rect{0, 0, 1, 1}));
}

TEST_F(GfxResources, RegisteredMaterialIsOneSharedAssetAndInstancesAreCopies) {
    ASSERT_TRUE(Material::add("Materials/Block/Block3", Material(MaterialKind::Unlit, Vec4(1, 0, 0, 1))));
    // A path that climbs with ".." is refused.
    EXPECT_FALSE(Material::add("Materials/../Block", Material()));
    auto a = Resources::load<Material>("Materials/Block/Block3");
    auto b = Resources::load<Material>("Materials/Block/Block3");
    ASSERT_TRUE(a);
    // Compares pointers: both loads return the same object, so a change made through one would
    // show in the other.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name, "Block3");
    EXPECT_EQ(a->kind, MaterialKind::Unlit);

    auto inst = a->instance();
    inst->color = Vec4(0, 1, 0, 1);
    EXPECT_EQ(a->color, Vec4(1, 0, 0, 1));
    EXPECT_TRUE(inst->isInstance());
    EXPECT_FALSE(a->isInstance());
    EXPECT_EQ(inst->name, "Block3 (Instance)");
    EXPECT_EQ(inst->instance()->name, "Block3 (Instance)");  // no second suffix
}
