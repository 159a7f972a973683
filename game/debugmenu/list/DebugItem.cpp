/*
 * Sets a row's text and colour together, so a call that names no colour turns a green title white
 * again.
 */
#include "game/debugmenu/list/DebugItem.h"

#include "engine/ui/text/Text.h"

namespace DebugMenu {

void DebugItem::SetTitle(std::string title, ColorEnum color) {
    if (!_title) return;
    _title->setText(std::move(title));
    _title->color = color == ColorEnum::Green ? engine::Vec4{0.0f, 1.0f, 0.0f, 1.0f}
                                              : engine::Vec4{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace DebugMenu
