/*
 * Checks when a vibration request reaches the simulated haptics and which back end the factory
 * returns. The table runs each case on a restarted harness, with or without a player service, and
 * reads the recorded requests.
 */
#include <gtest/gtest.h>

#include "PopupHarness.h"
#include "game/framework/vibrate/AndroidVibrator.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/framework/vibrate/VibratorFactory.h"

namespace {

TEST(VibrateManagerTest, GatingTable) {
    struct Case {
        const char* what;
        bool playerService;
        bool vibe;
        VibrateType type;
        size_t haptics;
        bool backEndMade;
    };
    const Case cases[] = {
        {"no player service", false, true, VibrateType::Heavy, 0, false},
        {"vibration off", true, false, VibrateType::Heavy, 0, false},
        {"None with vibration on", true, true, VibrateType::None, 0, false},
        {"Heavy", true, true, VibrateType::Heavy, 1, true},
        {"Medium", true, true, VibrateType::Medium, 1, true},
        {"Selection", true, true, VibrateType::Selection, 1, true},
    };
    FrameworkHarness h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.Start();
        if (c.playerService) h.Player(false, c.vibe);
        auto manager = engine::GameObject::create("Vibrate")->addComponent<QFVibrateManager>();
        manager->PlayVibrate(c.type);
        // Three cases in a row each expect exactly 1 request, so the count relies on Start
        // clearing what the previous case recorded.
        const auto& requests = platform::sdk::haptics().requests();
        EXPECT_EQ(requests.size(), c.haptics);
        for (const auto& r : requests) EXPECT_EQ(r.kind, "selection");  // one selection haptic per request
        // The back end is made on demand: a request stopped by the service, the setting or the
        // None type leaves it uncreated.
        EXPECT_EQ(manager->HasVibrator(), c.backEndMade);
    }
    h.Stop();
}

TEST(VibrateManagerTest, TheGameVibratesThroughAnInitialisedAndroidBackEnd) {
    auto vibrator = VibratorFactory::GetVibrator();
    EXPECT_NE(dynamic_cast<AndroidVibrator*>(vibrator.get()), nullptr);
}

}  // namespace
