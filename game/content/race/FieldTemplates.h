#pragma once
// The field templates "Fields/FieldSmall", "Fields/FieldMedium", "Fields/FieldLarge" (20 wide;
// 24, 32 and 40 deep) and the goal field "Fields/Goal".
//
// A field: its walkable "Floor" (baked into the navigation mesh; it takes the field colour), a
// "GateRoot" with one gate of each kind, a "SpeedUpSpawnRoot" with three spawn points, a
// "NeedleTrapRoot" with a trap across the middle, and the four short-cut portal slots
// ("ShortCutEntryL/R" near the far end, each with its short-cut button, "ShortCutExitL/R" near the
// near end), each portal with its "Doorway", "Portal" and "Camera" points.
namespace game::content::race {

class FieldTemplates {
public:
    static constexpr float Width = 20.0f;
    static constexpr float SmallDepth = 24.0f;
    static constexpr float MediumDepth = 32.0f;
    static constexpr float LargeDepth = 40.0f;
    static constexpr float GoalDepth = 14.0f;
    static void Register();
};

}  // namespace game::content::race
