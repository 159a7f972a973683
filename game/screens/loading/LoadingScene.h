#pragma once
// The "Loading" scene: the game manager, the popup and vibration managers, and the loading canvas
// with its presenter, which runs the start-up and loads "InGame".
class LoadingScene {
public:
    static void Register();
};
