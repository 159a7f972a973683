/*
 * Keeps one process-wide table of 32 layer names, where an empty string marks an unnamed layer.
 * Lookups scan the table, define() fills the slots that are not built in, and mask() turns names
 * into the bits that cameras cull by.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

std::array<std::string, Layers::Count>& names() {
    static std::array<std::string, Layers::Count> n = [] {
        std::array<std::string, Layers::Count> a;
        a[Layers::Default] = "Default";
        a[Layers::Preview] = "Preview";
        return a;
    }();
    return n;
}

}  // namespace

int Layers::nameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& n = names();
    for (int i = 0; i < Count; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::layerToName(int layer) {
    return layer >= 0 && layer < Count ? names()[static_cast<size_t>(layer)] : std::string();
}

bool Layers::define(int layer, std::string name) {
    if (layer < 0 || layer >= Count || layer == Default || layer == Preview || name.empty()) {
        log::error("Layers::define: cannot name layer " + text::toString(int64_t{layer}) + " \"" + name +
                   "\"");
        return false;
    }
    const int existing = nameToLayer(name);
    // Giving a layer the name it already has succeeds; only a name held by a different index is
    // refused.
    if (existing >= 0 && existing != layer) {
        log::error("Layers::define: \"" + name + "\" already names layer " +
                   text::toString(int64_t{existing}));
        return false;
    }
    names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
    uint32_t m = 0;
    // An unknown name gives index -1, for which bit() returns 0. Known layers 0 and 3 give 1 | 8 =
    // 9.
    for (std::string_view n : list) m |= bit(nameToLayer(n));
    return m;
}

void Layers::setRecursively(GameObject& root, int layer) {
    root.setLayer(layer);
    for (auto& child : root.children()) setRecursively(*child, layer);
}

void Layers::reset() {
    auto& n = names();
    for (int i = 0; i < Count; ++i)
        if (i != Default && i != Preview) n[static_cast<size_t>(i)].clear();
}

}  // namespace engine
