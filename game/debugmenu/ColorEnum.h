#pragma once
// Title colours of a debug row.
namespace DebugMenu {

enum class ColorEnum { White = 0, Green = 1 };

}  // namespace DebugMenu
