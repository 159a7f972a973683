#pragma once
// An arithmetic gate on a field: plus, minus, multiply or divide the block count of the runner
// that passes it first. Its field sets its operand (SetValue / SetRate) once the field's blocks
// are laid, and shows it only when the operand means something. The first hit sinks the gate
// (1 s) and deactivates it; the runner's GateItemEffect does the arithmetic.
//
// For its whole life the gate also swallows blocks that lie inside it (under
// "is_gate_hide_block"): they go back to the pool, and return by the normal respawn only under
// "is_gate_block_respawn".
#include <vector>

#include "engine/core/Ref.h"
#include "game/race/item/ItemBase.h"

namespace engine {
class Collider;
class GameObject;
class Image;
class MeshRenderer;
class Text;
}  // namespace engine
class Block;

class GateItem : public ItemBase {
public:
    GateItemType _gateType = GateItemType::Plus;
    engine::Ref<engine::Text> _valText;
    engine::Ref<engine::Image> _bg;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    engine::Ref<engine::Collider> _colider;
    engine::Ref<engine::GameObject> _upEffect;
    engine::Ref<engine::GameObject> _downEffect;
    int _val = 0;
    float _rate = 0.0f;
    engine::Ref<engine::Transform> _t;
    bool _isGotItem = false;

    ItemType GetItemType() const override { return ItemType::Gate; }
    GateItemType GateType() const { return _gateType; }
    int Value() const { return _val; }
    float Rate() const { return _rate; }

    // Plus, Minus and Divided gates only: the operand and its label.
    void SetValue(int v);
    // Multiplied gates only.
    void SetRate(float r);

    void OnInitialize() override;
    void OnHit(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) override;

    // A block's trigger met the gate's: the block goes (see above).
    void SwallowBlock(engine::Ref<Block> block);

private:
    void SetColor();
    void BindBlockSwallowing();
};
