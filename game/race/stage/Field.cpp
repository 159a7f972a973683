/*
 * Prepares one course segment and answers questions about it afterwards. Init runs once the field
 * stands at its final place, because the bounds are taken from its world position; it also
 * collects the spawn points and stores the gate values that CreateSpeedUpItem and SetupGateItem
 * use later. Gates and short-cut portals start hidden and are switched on in separate steps.
 * Optional parts, such as the gate root or the floor model, may be unset, and the methods using
 * them then do nothing.
 */
#include "game/race/stage/Field.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/gfx/Material.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/base/util/QFUtil.h"
#include "game/data/model/DBModel.h"
#include "game/race/item/gate/GateItem.h"
#include "game/race/item/shortcut/ShortCutGimmick.h"
#include "game/race/stage/ItemSpawnPoint.h"

namespace {
// Bit 0: the walkable area, the only one the bake produces.
constexpr uint32_t kWalkableMask = 1;
}  // namespace

void Field::Init(const std::optional<StageContentDTO>& row) {
    // A field 20 wide and 30 deep at x = 0, z = -2 gets x from -9 to 9 and z from -2 to 28. The
    // margin applies to x alone.
    const engine::Vec3 p = transform().position();
    MinX = p.x - Width / 2.0f + 1.0f;
    MaxX = p.x + Width / 2.0f - 1.0f;
    MinZ = p.z;
    MaxZ = p.z + Depth;
    if (row) {
        ExistNeedleTrap = row->IsShowNeedle == 1;
        ExistShortCutItem = row->IsShowShortcut == 1;
    }
    // Covers the left and right slots as well as the chosen pair, so no portal shows until
    // SetupShortCutGimmick picks a side.
    for (auto* slot : {&EntryShortCutGimmickL, &ExitShortCutGimmickL, &EntryShortCutGimmickR,
                       &ExitShortCutGimmickR, &EntryShortCutGimmick, &ExitShortCutGimmick})
        if (*slot) (*slot)->Hide();
    if (_speedUpSpawnPointRoot) SetupSpawnPoint(_speedUpSpawnPointRoot, _speedUpItemSpawnPointList);
    // Without a row the gate values keep their zeros, the floor keeps its colour and gate items
    // are not hidden here.
    if (row) {
        _plusValue = row->PlusGateValue;
        _minusValue = row->MinusGateValue;
        _multValue = row->MultGateRate;
        _dividedValue = row->DividedGateValue;
        SetFieldModelColor(row->FieldColorId);
        HideGateItem();
    }
    auto root = engine::GameObject::create("BlockRoot", transform().ref());
    root->transform().setLocalPosition(engine::kVec3Zero);
    BlockRoot = root->transform().ref();
}

void Field::SetupSpawnPoint(engine::Ref<engine::Transform> root,
                            std::vector<engine::Ref<ItemSpawnPoint>>& list) {
    list.clear();
    if (!root) return;
    for (const auto& child : root->children()) {
        auto point = child->gameObject().getComponent<ItemSpawnPoint>();
        // IsSpawnDisabled is read now, and from direct children alone: disabling a point later
        // does not take it out of the list.
        if (point && !point->IsSpawnDisabled) list.push_back(point);
    }
}

void Field::SetFieldModelColor(int colorId) {
    // Colour id 0 means the model keeps its own colour, and so does an id found in no row.
    if (colorId == 0 || !_fieldModel) return;
    auto renderer = _fieldModel->gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    for (const auto& c : Singleton<DBModel>::I().Game.Color.Values()) {
        if (c.Id != colorId) continue;
        if (auto m = renderer->material(0)) m->color = QFUtil::GetColorFromCode(c.Code);
        return;
    }
}

void Field::HideGateItem() {
    if (!_gateItemRoot) return;
    for (const auto& child : _gateItemRoot->children())
        if (child->gameObject().getComponent<GateItem>()) child->gameObject().setActive(false);
}

// Shows the gates whose value would change something and hides the rest. Plus and minus need more
// than 0, while multiply and divide need more than 1, since x1 and /1 change nothing: a rate of
// 1.0 stays hidden and 1.5 shows. The value is handed over even to a gate that ends up hidden.
void Field::SetupGateItem() {
    if (!_gateItemRoot) return;
    for (const auto& child : _gateItemRoot->children()) {
        auto gate = child->gameObject().getComponent<GateItem>();
        if (!gate) continue;
        bool show = false;
        switch (gate->GateType()) {
            case GateItemType::Plus:
                show = _plusValue > 0;
                gate->SetValue(_plusValue);
                break;
            case GateItemType::Minus:
                show = _minusValue > 0;
                gate->SetValue(_minusValue);
                break;
            case GateItemType::Multiplied:
                show = _multValue > 1.0f;
                gate->SetRate(_multValue);
                break;
            case GateItemType::Divided:
                show = _dividedValue > 1;
                gate->SetValue(_dividedValue);
                break;
        }
        child->gameObject().setActive(show);
    }
}

engine::Vec3 Field::GetRandomPosition() const {
    auto& rng = engine::Random::stream("npc.ai");
    const float x = rng.rangeFloat(MinX, MaxX);
    // Keeps one unit clear of the far end: with z from -2 to 28, the draw goes from -2 to 27. The
    // snap to the mesh may still move the point.
    const float z = rng.rangeFloat(MinZ, MaxZ - 1.0f);
    const engine::Vec3 at{x, transform().position().y, z};
    if (auto hit = engine::NavMesh::samplePosition(at, 5.0f, kWalkableMask)) return hit->position;
    return at;
}

engine::Ref<engine::GameObject> Field::CreateSpeedUpItem(
    const std::shared_ptr<engine::Prefab>& itemTemplate) {
    return CreateObj(itemTemplate, _speedUpItemSpawnPointList);
}

engine::Ref<engine::GameObject> Field::CreateObj(const std::shared_ptr<engine::Prefab>& itemTemplate,
                                                 const std::vector<engine::Ref<ItemSpawnPoint>>& points) {
    if (points.empty() || !itemTemplate) return {};
    // The upper bound has to be exclusive, as the result indexes the list directly; the empty list
    // was turned away above.
    const int i = engine::Random::stream("layout").rangeInt(0, static_cast<int>(points.size()));
    auto point = points[static_cast<size_t>(i)];
    auto obj = engine::instantiate(itemTemplate, transform().ref());
    if (!obj) return {};
    const engine::Vec3 local = point ? point->SpawnLocalPosition() : engine::kVec3Zero;
    // The height is dropped, so the item sits at the field's base level whatever the point's own y
    // is.
    obj->transform().setLocalPosition({local.x, 0.0f, local.z});
    return obj;
}

void Field::ShowNeedleTrap() {
    if (_needleTrapRoot) _needleTrapRoot->gameObject().setActive(true);
}

void Field::HideNeedleTrap() {
    if (_needleTrapRoot) _needleTrapRoot->gameObject().setActive(false);
}
