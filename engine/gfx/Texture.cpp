/*
 * Stores an RGBA8 image in memory and moves it to and from PNG files. Rows are kept bottom first,
 * so loadPng flips them after decoding and savePng flips a copy before encoding. Changes made
 * through setPixel, fill and setPixels end in markChanged, and loading goes through setPixels as
 * well. registerImageLoaders ties loadPng to Resources, both for plain textures and for sprites
 * covering a whole image.
 */
#include "engine/gfx/Texture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Sprite.h"

namespace engine {
namespace {

uint8_t toByte(float v) {
    // Clamping first keeps out-of-range values from wrapping in the byte. Rounding is to nearest,
    // with halves going up: 0.5 becomes 127.5 and then 128.
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

// PNG rows run top to bottom; ours run bottom to top.
void flipRows(std::vector<uint8_t>& px, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Stopping at half the height swaps each pair once; with 5 rows, 0-4 and 1-3 swap and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = px.data() + static_cast<size_t>(y) * stride;
        uint8_t* b = px.data() + static_cast<size_t>(height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace

// The buffer size uses the clamped members, not the parameters, which works because width_ and
// height_ are declared before pixels_.
Texture::Texture(int width, int height, Vec4 color)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    fill(color);
}

void Texture::setPixel(int x, int y, Vec4 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four bytes per pixel, rows tightly packed: in an 8-wide image pixel (3, 2) starts at byte (2
    // * 8 + 3) * 4 = 76.
    uint8_t* p =
        pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
    markChanged();
}

Vec4 Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0.0f);
    const uint8_t* p =
        pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    // Reading back returns the stored step, not the exact value set: 0.5 comes back as 128 / 255,
    // about 0.502.
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::fill(Vec4 c) {
    const uint8_t rgba[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(pixels_.data() + i, rgba, 4);
    markChanged();
}

bool Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    // Signs are tested before the product, because two negatives can wrap to a plausible size: -1
    // by -1 would match a 4-byte buffer.
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log::error("Texture::setPixels: pixel data does not match the size");
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    markChanged();
    return true;
}

std::shared_ptr<Texture> Texture::loadPng(const std::filesystem::path& file) {
    png_image image;
    // libpng's simplified API expects a zeroed struct with the version filled in before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        log::error("Texture: cannot read " + file.string() + ": " + image.message);
        return nullptr;
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it, and it
    // makes the finishing call convert to RGBA.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        log::error("Texture: cannot decode " + file.string() + ": " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    flipRows(px, w, h);
    auto tex = std::make_shared<Texture>();
    tex->setPixels(w, h, std::move(px));
    tex->name = file.stem().string();
    return tex;
}

bool Texture::savePng(const std::filesystem::path& file) const {
    if (width_ == 0 || height_ == 0) {
        log::error("Texture::savePng: empty texture for " + file.string());
        return false;
    }
    // The flip works on a copy, so the texture itself keeps its bottom-first rows.
    std::vector<uint8_t> px = pixels_;
    flipRows(px, width_, height_);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, px.data(), 0, nullptr)) {
        log::error("Texture: cannot write " + file.string() + ": " + image.message);
        return false;
    }
    return true;
}

void registerImageLoaders() {
    Resources::setFileLoader<Texture>({"png"},
                                      [](const std::filesystem::path& p) { return Texture::loadPng(p); });
    Resources::setFileLoader<Sprite>({"png"}, [](const std::filesystem::path& p) -> std::shared_ptr<Sprite> {
        auto tex = Texture::loadPng(p);
        // A failed load stays null instead of turning into a sprite with an empty rect.
        return tex ? std::make_shared<Sprite>(std::move(tex)) : nullptr;
    });
}

}  // namespace engine
