#include "game/content/race/ItemTemplates.h"

#include <string>

#include "engine/fx/TrailRenderer.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/block/Block.h"
#include "game/race/item/needle/NeedleTrapItem.h"
#include "game/race/item/speedup/SpeedUpItem.h"
#include "game/race/state/InGameTagName.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;

void BuildBlock(engine::GameObject& root) {
    constexpr float s = ItemTemplates::BlockSize;
    auto block = root.addComponent<Block>();
    block->_collider =
        Trigger(root.transform(), "", InGameTagName::Block, {0.0f, s / 2.0f, 0.0f}, {s, s, s}, true);
    block->_meshRenderer = Part(root.transform(), "Cube", MeshBuilder::box({s, s, s}),
                                "Materials/Block/Block4", {0.0f, s / 2.0f, 0.0f});
    auto trail = engine::GameObject::create("Trail", root.transform().ref());
    trail->transform().setLocalPosition({0.0f, s / 2.0f, 0.0f});
    block->_trail = trail->addComponent<engine::TrailRenderer>();
    block->_trail->setEnabled(false);
}

void BuildSpeedUpItem(engine::GameObject& root) {
    root.addComponent<SpeedUpItem>();
    engine::Transform& t = root.transform();
    Trigger(t, "", InGameTagName::Item, {0.0f, 0.5f, 0.0f}, {1.8f, 1.0f, 1.8f});
    Part(t, "Button", MeshBuilder::cylinder(0.8f, 0.2f, 20), "Materials/Race/SpeedUp", {0.0f, 0.1f, 0.0f});
    auto pop = engine::GameObject::create("Pop", t.ref());
    pop->transform().setLocalPosition({0.0f, 1.2f, 0.0f});
    auto symbol = engine::GameObject::create("Symbol", pop->transform().ref());
    Part(symbol->transform(), "Bolt", MeshBuilder::cone(0.35f, 0.8f, 3), "Materials/Race/SpeedUp",
         engine::kVec3Zero);
    Part(pop->transform(), "Loading", MeshBuilder::ring(0.45f, 0.55f, 16), "Materials/Race/Metal",
         {0.0f, 0.7f, 0.0f}, {90.0f, 0.0f, 0.0f});
    auto reward = Part(pop->transform(), "RewardIcon", MeshBuilder::box({0.5f, 0.35f, 0.05f}),
                       "Materials/Race/Coin", {0.0f, 0.7f, 0.0f});
    reward->gameObject().setActive(false);
}

void BuildNeedleTrap(engine::GameObject& root) {
    root.addComponent<NeedleTrapItem>();
    engine::Transform& t = root.transform();
    Trigger(t, "", InGameTagName::Item, {0.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 2.0f});
    Part(t, "Base", MeshBuilder::box({4.0f, 0.1f, 2.0f}), "Materials/Race/TrapBase", {0.0f, 0.05f, 0.0f});
    for (int i = 0; i < 4; ++i)
        Part(t, "Needle" + std::to_string(i + 1), MeshBuilder::cone(0.2f, 0.6f, 8), "Materials/Race/Needle",
             {-1.5f + static_cast<float>(i), 0.4f, 0.0f});
}

}  // namespace

void ItemTemplates::Register() {
    AddPrefab("Prefabs/Block", BuildBlock);
    AddPrefab("Item/SpeedUpItem", BuildSpeedUpItem);
    AddPrefab("Trap/NeedleTrap", BuildNeedleTrap);
}

}  // namespace game::content::race
