#pragma once
// The screens' one registration: every screen class is set for the template slot it drives, and
// the scenes "Loading", "InGame" and "Skin" are registered. Call it once, after the content, before
// the first scene loads.
class Screens {
public:
    static void Register();
};
