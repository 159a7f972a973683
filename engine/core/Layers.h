#pragma once
// Layer names. A GameObject carries a layer index 0..31 (GameObject::layer); cameras cull by a
// 32-bit mask of them. "Default" (0) and "Preview" (1) always exist; "Preview" holds what only
// preview cameras (cameras with a render target) draw. Games name more layers with define().
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int Preview = 1;
    static constexpr uint32_t Everything = 0xFFFFFFFFu;

    // The index of a name, or -1 (no log: asking is how code checks).
    static int nameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range index.
    static std::string layerToName(int layer);
    // Names a layer; false (logged) for an index out of range, a built-in layer, an empty name
    // or a name another layer has.
    static bool define(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t mask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t bit(int layer) {
        return layer >= 0 && layer < Count ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
    // Sets the layer of an object and all its descendants.
    static void setRecursively(GameObject& root, int layer);
    // Back to the two built-in names (tests).
    static void reset();
};

}  // namespace engine
