#pragma once
// An off-screen colour target (RGBA8) with a depth buffer, drawn into by a camera whose target it
// is and shown by a RawImage (it is a Texture without CPU pixels). Headless it is state only: size,
// depth bits and the GpuSlot the windowed renderer fills with its framebuffer.
//
// release() frees the GPU side; the next frame that draws into it creates it again. The
// destructor frees it too (through the GpuSlot).
#include "engine/gfx/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    // Sizes below 1 count as 1; depthBits is 0, 16 or 24 (anything else counts as 24).
    RenderTexture(int width, int height, int depthBits = 24);

    int depthBits() const { return depthBits_; }
    void release();
    // The renderer has a framebuffer for it now.
    bool isCreated() const { return gpu.object != nullptr; }

private:
    int depthBits_;
};

}  // namespace engine
