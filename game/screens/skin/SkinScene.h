#pragma once
// The scene "Skin", loaded additively over "InGame" by the home panel: the skin screen's canvas
// (above the race's, below the popups'), laid out from the skin screen's templates, and its
// presenter. Register() also names the screen's classes for their template slots (the page, the
// cell, the special skin popup).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SkinPresenter;

class SkinScene {
public:
    static constexpr int CanvasSortOrder = 10;

    static void Register();
    // The scene's contents, built into the scene being built (tests build it into their own).
    static engine::Ref<SkinPresenter> Build();

private:
    static engine::Ref<engine::GameObject> BuildParts(engine::Ref<SkinPresenter>& presenter);
};
