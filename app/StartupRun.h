#pragma once
// Until the loading screen is built, the voltkin program runs the framework's start-up itself in
// a "Loading" scene: the game manager's InitSetting, the remote configuration, the master data
// (downloaded from the content service or read from the database) and CacheData, printing each
// step on stdout and showing it on a plain status canvas. Headless it then ends the run (exit 1
// when the master data could not be loaded; exit 1 with one line on stderr when the local data
// could not be set up); windowed the window stays until it is closed.
namespace app {

enum class StartupEnd { Quit, StayOpen };

void registerStartupScene(StartupEnd end = StartupEnd::Quit);

}  // namespace app
