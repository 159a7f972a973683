/*
 * Initialises the back end before returning it, so the caller owns one that is ready to play.
 */
#include "game/framework/vibrate/VibratorFactory.h"

#include "game/framework/vibrate/AndroidVibrator.h"

std::unique_ptr<IVibrate> VibratorFactory::GetVibrator() {
    auto vibrator = std::make_unique<AndroidVibrator>();
    vibrator->Initialize();
    return vibrator;
}
