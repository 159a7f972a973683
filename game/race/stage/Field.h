#pragma once
// One segment of the course: its size (origin at its near edge, centred in x), walkable bounds
// with one unit of margin at each side, gates, speed-up spawn points, needle traps, the left and
// right short-cut portal slots, a floor that takes the field colour, and the parent of its
// blocks. The goal field (Goal) marks itself as the goal.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/data/master/stage/StageContentDTO.h"

class ItemSpawnPoint;
class ShortCutGimmick;
class ItemBase;

class Field : public engine::Component {
public:
    float Depth = 0.0f;
    float Width = 0.0f;
    engine::Ref<ShortCutGimmick> EntryShortCutGimmick;
    engine::Ref<ShortCutGimmick> ExitShortCutGimmick;
    engine::Ref<ShortCutGimmick> EntryShortCutGimmickL;
    engine::Ref<ShortCutGimmick> ExitShortCutGimmickL;
    engine::Ref<ShortCutGimmick> EntryShortCutGimmickR;
    engine::Ref<ShortCutGimmick> ExitShortCutGimmickR;
    bool IsComplexShape = false;
    engine::Ref<engine::Transform> _speedUpSpawnPointRoot;
    engine::Ref<engine::Transform> _needleTrapRoot;
    engine::Ref<engine::Transform> _gateItemRoot;
    engine::Ref<engine::Transform> _fieldModel;
    bool IsGoal = false;
    float MinX = 0.0f, MaxX = 0.0f, MinZ = 0.0f, MaxZ = 0.0f;
    std::vector<engine::Ref<ItemSpawnPoint>> _speedUpItemSpawnPointList;
    bool ExistNeedleTrap = false;
    bool ExistShortCutItem = false;
    engine::Vec3 _maxPosition{0.0f, 0.0f, 0.0f};
    engine::Vec3 _minPosition{0.0f, 0.0f, 0.0f};
    int _plusValue = 0;
    int _minusValue = 0;
    float _multValue = 0.0f;
    int _dividedValue = 0;
    engine::Ref<engine::Transform> BlockRoot;

    // Bounds, switches, gate values, colour and the block parent; the goal field has no row.
    virtual void Init(const std::optional<StageContentDTO>& row);
    void SetupSpawnPoint(engine::Ref<engine::Transform> root, std::vector<engine::Ref<ItemSpawnPoint>>& list);
    void SetFieldModelColor(int colorId);
    void HideGateItem();
    void SetupGateItem();
    // A random walkable point of the field (its own height, the walkable area), or the drawn
    // point itself when the mesh has none within 5 units.
    engine::Vec3 GetRandomPosition() const;
    engine::Ref<engine::GameObject> CreateSpeedUpItem(const std::shared_ptr<engine::Prefab>& itemTemplate);
    engine::Ref<engine::GameObject> CreateObj(const std::shared_ptr<engine::Prefab>& itemTemplate,
                                              const std::vector<engine::Ref<ItemSpawnPoint>>& points);
    void ShowNeedleTrap();
    void HideNeedleTrap();
};
