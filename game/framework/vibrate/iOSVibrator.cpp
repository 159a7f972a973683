/*
 * Turns the type into a vibration length, 20 ms for Medium and 40 ms for Heavy; a None that
 * reaches it directly falls to the default and plays a selection change.
 */
#include "game/framework/vibrate/iOSVibrator.h"

#include "platform/sdk/haptics/Haptics.h"

void iOSVibrator::PlayVibrate(VibrateType Type) {
    auto& haptics = platform::sdk::haptics();
    switch (Type) {
        case VibrateType::Medium:
            haptics.vibrate(MediumImpactMs);
            break;
        case VibrateType::Heavy:
            haptics.vibrate(HeavyImpactMs);
            break;
        default:
            haptics.selection();
            break;
    }
}
