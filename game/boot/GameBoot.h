#pragma once
// Joins the engine's optional systems and the platform's services to a freshly built App, the
// same way for the voltkin program and for whole-flow tests. Call it once per App, right after
// constructing it.
#include "engine/core/App.h"

namespace game {

void InstallRuntime();

}  // namespace game
