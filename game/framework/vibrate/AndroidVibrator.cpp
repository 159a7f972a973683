/*
 * Hands each request to the platform haptics object and keeps no state between calls.
 */
#include "game/framework/vibrate/AndroidVibrator.h"

#include "platform/sdk/haptics/Haptics.h"

void AndroidVibrator::PlayVibrate(VibrateType Type) {
    (void)Type;
    platform::sdk::haptics().selection();
}
