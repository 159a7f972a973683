#pragma once
// voltkin --autoplay and racesim --races: the game plays itself, through the screens a player sees. Each
// popup is answered with its affirmative button (the policy accepted, an age typed that the rules take,
// sharing allowed, the session reward claimed without its ad), a gift offered for an ad is
// declined, Start is tapped (never the boost), the race is driven by the built-in player, and the
// clear and game-over panels are left by Next (never the roulette or another ad offer). The ad
// SDK's screens in a window (an interstitial once it may be closed, the consent form, the review
// sheet) are ended as their buttons end them, so a windowed run never waits for a click.
//
// Every tap goes through hit testing at the button's centre, after a short pause in which the
// target has been on screen (a watcher sees what is about to be pressed); a tap that changed
// nothing is tried again.
#include <functional>
#include <string>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/InputField.h"

class BasePopup;

namespace tools::player {

class AutoPlayer {
public:
    // Seconds a target is on screen before it is pressed, and before a press that changed
    // nothing is repeated (unscaled time: ads freeze the game clock).
    static constexpr double ThinkSeconds = 0.5;
    static constexpr double RetrySeconds = 2.0;

    // What drives the race: adds the steering component to the object it is given (the
    // built-in DefaultPlayer when none is set).
    using Driver = std::function<void(engine::GameObject&)>;

    AutoPlayer() = default;
    explicit AutoPlayer(Driver driver) : makeDriver_(std::move(driver)) {}

    // Adds the player's frame hook; the hook's id.
    static engine::HookId Install(Driver driver = {});

    // One frame's look at the screens: the next move, if its pause is over (exposed for tests).
    void Frame();

private:
    // What to act on next: an object to tap, or a call that stands for a button of a screen the
    // game does not draw (typing, the SDK screens).
    struct Move {
        engine::Ref<engine::GameObject> tap;
        engine::Ref<engine::InputField> typeInto;  // the text below, as the field's edit ends
        std::string text;
        bool (*act)() = nullptr;  // an SDK screen's button
        bool Empty() const { return !tap && !typeInto && !act; }
        bool operator==(const Move& o) const {
            return tap == o.tap && typeInto == o.typeInto && act == o.act && text == o.text;
        }
    };
    static Move NextMove();
    static Move Answer(BasePopup& popup);
    void DriveTheRace();

    Driver makeDriver_;
    Move current_;
    double seenSince_ = 0;
    int64_t lastSeenFrame_ = -1;
    double actedAt_ = -1;
    engine::Ref<engine::GameObject> driver_;
};

}  // namespace tools::player
