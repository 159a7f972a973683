#pragma once
// Registers every template and material of the race (materials first: templates pick theirs up
// when they are built).
namespace game::content::race {

void RegisterRaceContent();

}  // namespace game::content::race
