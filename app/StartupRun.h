#pragma once
// Until the loading screen is built, the voltkin program runs the framework's start-up itself in
// a "Loading" scene: the game manager's InitSetting, the remote configuration, the master data
// (downloaded from the content service or read from the database) and CacheData, printing each
// step on stdout and showing it on a plain status canvas. Headless it then ends the run: exit 0
// when the services are ready, else exit 1 with one line on stderr naming the cause (the
// deployment settings, the local data, the master data); windowed the window stays until it is
// closed.
#include <string>

namespace app {

enum class StartupEnd { Quit, StayOpen };

void registerStartupScene(StartupEnd end = StartupEnd::Quit);
// One step of the start-up on standard output: "start-up: <line>".
void sayStartUp(const std::string& line);
// A start-up failure on standard error, "voltkin: <why>"; gives the exit code (1).
int startUpFailed(const std::string& why);

}  // namespace app
