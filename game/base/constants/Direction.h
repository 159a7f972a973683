/*
 * Numbers the four directions clockwise from Up, with None as -1.
 */
#pragma once

enum class Direction { None = -1, Up = 0, Right = 1, Down = 2, Left = 3 };
