/*
 * Looks up the audio and vibration managers separately, so when one is absent the other half of
 * the cue still plays.
 */
#include "game/race/machine/MachineSound.h"

#include "game/framework/audio/QFAudioManager.h"
#include "game/framework/vibrate/QFVibrateManager.h"

namespace game::race {

void PlayMachineCue(std::string_view sound) {
    if (auto audio = QFAudioManager::I()) audio->PlaySE(sound, false);
    if (auto vibrate = QFVibrateManager::I()) vibrate->PlayVibrate(VibrateType::Selection);
}

}  // namespace game::race
