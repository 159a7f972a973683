#pragma once
// Where the windowed renderer keeps the GPU object it made for a resource (a texture, vertex
// buffers, a framebuffer) and the resource version it uploaded. Headless it stays empty.
//
// The object is the renderer's own type behind shared_ptr<void>; its deleter frees the GPU side,
// so a resource that dies takes its GPU object with it. Copying a resource never shares the slot:
// the copy starts empty and is uploaded on its own.
#include <cstdint>
#include <memory>

namespace engine {

struct GpuSlot {
    std::shared_ptr<void> object;
    uint64_t uploadedVersion = 0;

    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) {
        reset();
        return *this;
    }
    void reset() {
        object.reset();
        uploadedVersion = 0;
    }
};

}  // namespace engine
