#pragma once
// The game in the voltkin program: the scenes and screen classes registered, the "Loading" scene
// loaded (its presenter runs the start-up and loads "InGame"), and what the game reports printed:
//
//   start-up: <step>             each step of the start-up (stdout)
//   popup: <class>               each popup opened, catalogue and privacy popups alike (stdout)
//   scene: <name>                each scene built; "scene: InGame stage=N" with the player's stage
//   result: <type> stage=N coins=C   each race's result once its sequence is done: Clear or
//                                GameOver, the stage raced, the coins it paid
//
// A start-up that ends on its error or forced-update popup: headless, the popup's text and the
// cause go to stderr and the run ends with exit code 1 (the popup's button, headless); windowed,
// the popup shows, and the run's exit code is 1 however it ends.
#include <string>

namespace app {

// Sets the report hooks and loads "Loading". False, with the cause on stderr, when the
// deployment settings are unusable (nothing can be downloaded without them).
bool startGame(bool headless);
// Whether the start-up ended on one of its failure popups.
bool startUpEndedOnFailure();

// One step of the start-up on standard output: "start-up: <line>".
void sayStartUp(const std::string& line);
// A start-up failure on standard error, "voltkin: <why>"; gives the exit code (1).
int startUpFailed(const std::string& why);

}  // namespace app
