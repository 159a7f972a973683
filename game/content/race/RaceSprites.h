#pragma once
// The race's sprites, drawn in code: the joystick's base (a shaded disc inside a light rim) and
// its knob, at the paths the race scene loads (game::race::JoystickBaseSprite, JoystickKnobSprite).
namespace game::content::race {

class RaceSprites {
public:
    static void Register();
};

}  // namespace game::content::race
