/*
 * Holds one program-wide map from slot name to factory. Set adds, replaces or removes an entry,
 * and AddTo runs the stored factory on the host object.
 */
#include "game/framework/popup/TemplateClassRegistry.h"

#include <map>

namespace {

std::map<std::string, TemplateClassRegistry::Factory, std::less<>>& factories() {
    // Created on first use, so a module may call Set during static initialisation. The transparent
    // comparator allows lookups by string_view without building a string.
    static std::map<std::string, TemplateClassRegistry::Factory, std::less<>> map;
    return map;
}

}  // namespace

void TemplateClassRegistry::Set(std::string slot, Factory factory) {
    // An empty factory is never stored, so AddTo can call whatever it finds.
    if (!factory) {
        Clear(slot);
        return;
    }
    factories()[std::move(slot)] = std::move(factory);
}

void TemplateClassRegistry::Clear(std::string_view slot) {
    auto& map = factories();
    if (auto it = map.find(slot); it != map.end()) map.erase(it);
}

bool TemplateClassRegistry::Has(std::string_view slot) {
    return factories().find(slot) != factories().end();
}

engine::Ref<engine::Component> TemplateClassRegistry::AddTo(std::string_view slot, engine::GameObject& host) {
    auto& map = factories();
    auto it = map.find(slot);
    if (it == map.end()) return {};
    return it->second(host);
}
