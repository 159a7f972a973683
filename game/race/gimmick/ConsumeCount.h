#pragma once
// Machine progress counted in blocks: one block per consumption step of the machine's length.
//
//   MaxConsumeCount(length, step) = R(length x 100) / R(step x 100), truncated toward zero,
//   R rounding to the nearest integer with halves to the even neighbour.
//
// A step longer than the length gives 0: the machine takes no block and its drive alone
// completes it; a machine must then never divide its travel by that 0.
namespace game::race {

int MaxConsumeCount(float length, float step);

}  // namespace game::race
