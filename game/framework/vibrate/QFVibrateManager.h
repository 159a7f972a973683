#pragma once
// Turns vibration requests into a short haptic. A request does nothing for VibrateType::None,
// while the player's vibration setting is off, or before the player service exists. The back
// end is made on the first request that plays and released with the manager.
//
//   QFVibrateManager::I()->PlayVibrate(VibrateType::Medium);
#include <memory>

#include "game/base/QFSingletonComponent.h"
#include "game/framework/vibrate/IVibrate.h"
#include "game/framework/vibrate/VibrateType.h"

class QFVibrateManager : public QFSingletonComponent<QFVibrateManager> {
public:
    explicit QFVibrateManager(bool isDontDestroy = false) : QFSingletonComponent(isDontDestroy) {}
    ~QFVibrateManager() override;

    void PlayVibrate(VibrateType Type);
    // Made on first use.
    IVibrate& Vibrator();
    bool HasVibrator() const { return _Vibrator != nullptr; }

    // The player's vibration setting: off without a player service.
    static bool IsVibeOn();

protected:
    void onDestroy() override;

private:
    std::unique_ptr<IVibrate> _Vibrator;
};
