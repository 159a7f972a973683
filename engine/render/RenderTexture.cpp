/*
 * Builds GPU-only textures from corrected arguments: 0 by 5 with 32 depth bits becomes 1 by 5 with
 * 24.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(GpuOnly{}, std::max(width, 1), std::max(height, 1)),
      depthBits_(depthBits == 0 || depthBits == 16 ? depthBits : 24) {}

void RenderTexture::release() {
    gpu.reset();
}

}  // namespace engine
