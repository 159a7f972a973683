#pragma once
// Makes the <link="..."> parts of the rich text on this object clickable: a click on a link
// opens its id as an address. Ids come from downloaded texts, so only http, https and mailto
// addresses are opened; anything else is logged and dropped.
#include "engine/core/Component.h"
#include "engine/ui/events/PointerEventHandler.h"

class HyperlinkUI : public engine::Component, public engine::PointerEventHandler {
public:
    void onPointerClick(const engine::PointerEvent& e) override;
};
