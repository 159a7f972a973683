#pragma once
// Joins the engine's optional systems and the platform's services to a freshly built App, the
// same way for the voltkin program and for whole-flow tests. Call it once per App, right after
// constructing it. False when the simulated SDKs' script could not be applied (`error`, when
// given, says why; everything else is installed all the same).
#include <string>

#include "engine/core/App.h"

namespace game {

bool InstallRuntime(std::string* error = nullptr);

}  // namespace game
