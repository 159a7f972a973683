#pragma once
// The runner inside a needle trap. This stand-in has the base behaviour only.
#include "game/race/state/BaseState.h"

class NeedleTrapState : public BaseState {};
