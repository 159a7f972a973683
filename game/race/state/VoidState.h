#pragma once
// Where an NPC is held while it is warped: the base behaviour only.
#include "game/race/state/BaseState.h"

class VoidState : public BaseState {};
