#pragma once
// The skin screen's 3D preview: a runner model per skin at "BuildIn/Prefabs/Skin/Preview/<skin>"
// (body in the skin's material, the skin's head from the race's head builder, and the runner's
// animator, whose "Run" the screen plays), and the backdrop "Prefabs/SkinBg" that stands behind
// the model and hides the course: a wall with a pale halo where the model stands.
namespace game::content::screens {

class SkinPreviews {
public:
    static constexpr const char* PreviewFolder = "BuildIn/Prefabs/Skin/Preview/";
    static constexpr const char* BackdropPath = "Prefabs/SkinBg";

    static void Register();
};

}  // namespace game::content::screens
