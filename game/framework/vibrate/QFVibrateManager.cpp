/*
 * Checks the type and the player's setting before touching the back end, so a request that is
 * filtered out never creates one.
 */
#include "game/framework/vibrate/QFVibrateManager.h"

#include "game/framework/vibrate/VibratorFactory.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"

QFVibrateManager::~QFVibrateManager() = default;

bool QFVibrateManager::IsVibeOn() {
    auto player = Service::Player();
    return player && player->Vibe();
}

IVibrate& QFVibrateManager::Vibrator() {
    if (!_Vibrator) _Vibrator = VibratorFactory::GetVibrator();
    return *_Vibrator;
}

void QFVibrateManager::PlayVibrate(VibrateType Type) {
    if (Type == VibrateType::None || !IsVibeOn()) return;
    Vibrator().PlayVibrate(Type);
}

void QFVibrateManager::onDestroy() {
    if (!_Vibrator) return;
    // Release comes before the reset, while the back end still exists; a manager that never played
    // has nothing to release.
    _Vibrator->Release();
    _Vibrator.reset();
}
