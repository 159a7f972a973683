/*
 * Installs input, audio and UI, then hands the app's headless flag and data directory to the
 * device and preferences layers. Success and any error text come from the closing SDK step alone.
 */
#include "game/boot/GameBoot.h"

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/ui/events/UiSystem.h"
#include "platform/device/Device.h"
#include "platform/kvstore/Prefs.h"
#include "platform/sdk/Sdk.h"

namespace game {

bool InstallRuntime(std::string* error) {
    engine::Input::install();
    engine::Audio::install();
    engine::UiSystem::install();

    platform::DeviceConfig device;
    device.headless = engine::App::headless();
    device.dataDir = engine::App::dataDir();
    platform::Device::configure(device);
    platform::Prefs::setDataDir(engine::App::dataDir());
    return platform::sdk::configureFromApp(error);
}

}  // namespace game
