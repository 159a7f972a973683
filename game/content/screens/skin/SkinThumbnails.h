#pragma once
// The skin screen's thumbnails, "BuildIn/Sprites/Skin/<skin>" for every skin the race has a head
// for: the head from the front in the skin's colour with its eyes and accessory (the head
// builder's own), on a transparent ground, so a locked skin tinted black shows its outline.
#include <memory>
#include <string_view>

#include "engine/gfx/Sprite.h"

namespace game::content::screens {

class SkinThumbnails {
public:
    static constexpr int Size = 128;
    static constexpr const char* Folder = "BuildIn/Sprites/Skin/";

    // The thumbnail of skin `skinIndex` (RaceMaterials::SkinNames()), drawn now.
    static std::shared_ptr<engine::Sprite> Draw(size_t skinIndex);
    static void Register();
};

}  // namespace game::content::screens
