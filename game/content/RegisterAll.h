#pragma once
// Registers every code-made resource the game loads: popup and privacy popup templates, the
// framework managers' templates, their animator controllers and the synthesised sounds. Safe to
// call more than once (and after a resource reset): only missing entries are added, and an entry
// registered earlier under the same path is kept.
namespace game::content {

void RegisterAll();

}  // namespace game::content
