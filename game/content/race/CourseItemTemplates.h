#pragma once
// The items on the course: the four gates, the needle trap, the short-cut portals with the
// short-cut button, the speed-up button ("Item/SpeedUpItem"), and the tap catcher laid over the
// race while an in-race rewarded ad is pending ("Utility/FullScreenButton" of the built-in
// resources). The field templates place the gates, the trap and the portals; the stage builder
// places the speed-up button at a spawn point.
//
// Every item's "Item" trigger sits on the item's own object, lifted above the blocks lying on the
// floor (so they do not pair with it every step) but within the runners' height; only a gate's
// reaches down to the blocks, which it swallows.
//   gate         a white frame whose top sign shows its operation (cross, bar, X, bar with dots),
//                taking the gate colour; a world-space label ("Label/Bg", "Label/ValText"); the
//                "UpEffect" and "DownEffect" bursts
//   needle trap  a dark plate studded with silver spikes
//   portal       a violet ring on a pedestal with its "Doorway", "Portal" and "Camera" points; an
//                entry portal has its short-cut button in front of it ("ShortCutButton": "Button",
//                "Pop" with "Loading" and "RewardIcon", the spinning battery "Denchi" and the
//                bobbing "Box")
//   speed-up     an orange button ("Button") under a bobbing "Pop" with the spinning bolt
//                "Symbol", "Loading" and "RewardIcon"
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/race/item/ItemType.h"

class ShortCutGimmick;

namespace game::content::race {

class CourseItemTemplates {
public:
    static constexpr const char* SpeedUpItemPath = "Item/SpeedUpItem";
    static constexpr const char* NeedleTrapPath = "Trap/NeedleTrap";
    static constexpr int FullScreenButtonSortOrder = 150;  // over the race's UI, under the popups

    // The width of a needle trap across the field and its depth along it.
    static constexpr float TrapWidth = 6.0f;
    static constexpr float TrapDepth = 2.0f;
    // Where a field lays its trap: across the middle lanes in the band before the field's first
    // blocks, so runners cross it on arrival. Blocks inside it would lure runners back and strip
    // them, one block a step, again and again.
    static constexpr float TrapZ = 2.0f;

    static void Gate(engine::Transform& parent, const std::string& name, GateItemType type, engine::Vec3 at);
    static engine::Ref<engine::GameObject> NeedleTrap(engine::Transform& parent, engine::Vec3 at);
    static engine::Ref<ShortCutGimmick> Portal(engine::Transform& parent, const std::string& name,
                                               engine::Vec3 at, bool entry);
    static void Register();
};

}  // namespace game::content::race
