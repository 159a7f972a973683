#pragma once
// A CPU image of RGBA8 pixels. Row 0 is the bottom row, so pixel (x, y) sits at uv
// ((x + 0.5) / width, (y + 0.5) / height) and the rows upload to GL as they are.
//
// Every change of size or pixels bumps version(); the renderer re-uploads when the version differs
// from the one in its GpuSlot. Edits through mutablePixels() must be followed by markChanged().
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/GpuSlot.h"

namespace engine {

class Texture {
public:
    enum class Filter { Bilinear, Point };
    enum class Wrap { Clamp, Repeat };

    Texture() = default;
    // A width x height image filled with one colour (components 0..1). Negative sizes count as 0.
    Texture(int width, int height, Vec4 fill = Vec4(1.0f));
    virtual ~Texture() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    // Empty for a texture whose pixels live on the GPU only (a RenderTexture).
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { return pixels_; }

    // Out-of-range coordinates are ignored (set) or read as transparent black (get).
    void setPixel(int x, int y, Vec4 color);
    Vec4 pixel(int x, int y) const;
    void fill(Vec4 color);
    // Replaces size and pixels; false (logged, nothing changed) when rgba is not width*height*4.
    bool setPixels(int width, int height, std::vector<uint8_t> rgba);

    uint64_t version() const { return version_; }
    void markChanged() { ++version_; }

    std::string name;
    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Clamp;
    mutable GpuSlot gpu;

    // PNG files through libpng (any PNG colour type comes in as RGBA8). Empty handle / false with
    // one log line on failure.
    static std::shared_ptr<Texture> loadPng(const std::filesystem::path& file);
    bool savePng(const std::filesystem::path& file) const;

protected:
    struct GpuOnly {};
    // A size without CPU pixels.
    Texture(GpuOnly, int width, int height) : width_(width), height_(height) {}

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

// Registers the PNG file loaders for Texture and Sprite (a sprite of the whole image) with
// Resources, so "<assetsDir>/<path>.png" loads when no entry is registered in code.
void registerImageLoaders();

}  // namespace engine
