/*
 * Tells which master a model holds; the base model answers None.
 */
#pragma once

enum class MasterType { None = 0, Version = 1, Game = 2 };
