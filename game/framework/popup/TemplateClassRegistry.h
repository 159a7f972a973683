#pragma once
// Which component class a code-built template puts on one of its objects. Templates are built
// by the content module; the classes that drive some of them (the screens' popups, the overlay
// panels of the settings and the session reward) live in modules built on top of it. Such a
// module names its class for the template's slot once, before the template is instantiated:
//
//   TemplateClassRegistry::Set<SessionRewardPopup>(PopupCatalog::ResourcePathOf(Popup::SessionRewardPopup));
//
// A popup slot is the template's resource path; other slots are named by the template that has
// them. The builder asks AddTo and falls back to its own default class when nothing is set.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TemplateClassRegistry {
public:
    using Factory = std::function<engine::Ref<engine::Component>(engine::GameObject& host)>;

    template <class T>
    static void Set(std::string slot) {
        Set(std::move(slot), [](engine::GameObject& host) -> engine::Ref<engine::Component> {
            return host.addComponent<T>();
        });
    }
    static void Set(std::string slot, Factory factory);
    static void Clear(std::string_view slot);
    static bool Has(std::string_view slot);
    // Adds the class set for the slot to `host`; empty when none is set.
    static engine::Ref<engine::Component> AddTo(std::string_view slot, engine::GameObject& host);
};
