/*
 * Runs a gate from its set-up to its sinking. OnInitialize colours it and subscribes to its
 * trigger, through which blocks are swallowed; the field fills in the operand through SetValue or
 * SetRate; the first OnHit plays an effect, switches the collider off and sinks the gate. The gate
 * never touches the runner's block count itself, but keeps _gateType, _val and _rate for the
 * runner's effect to read.
 */
#include "game/race/item/gate/GateItem.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Material.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "game/base/constants/GlobalParameter.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/constants/WordKey.h"
#include "game/base/util/QFUtil.h"
#include "game/race/block/Block.h"
#include "game/race/block/BlockManager.h"
#include "game/race/common/RaceParam.h"
#include "game/race/item/gate/GateLabel.h"
#include "game/race/state/InGameTagName.h"
#include "game/services/lookup/WordService.h"
#include "game/services/manager/Service.h"

using game::race::RaceParam;

namespace {

std::string_view ColorWord(GateItemType type) {
    switch (type) {
        case GateItemType::Plus:
            return WordKey::gate_Item_plus_color_code;
        case GateItemType::Minus:
            return WordKey::gate_Item_minus_color_code;
        case GateItemType::Multiplied:
            return WordKey::gate_Item_mult_color_code;
        case GateItemType::Divided:
            return WordKey::gate_Item_divided_color_code;
    }
    // Reached only by a value outside the four kinds, which is coloured like a plus gate.
    return WordKey::gate_Item_plus_color_code;
}

void ShowEffect(const engine::Ref<engine::GameObject>& effect) {
    if (!effect) return;
    effect->setActive(true);
    if (auto particles = effect->getComponent<engine::ParticleSystem>()) particles->play();
}

}  // namespace

void GateItem::SetValue(int v) {
    // A multiply gate works with _rate; a call meant for another kind leaves its operand and label
    // alone.
    if (_gateType == GateItemType::Multiplied) return;
    _val = v;
    if (_valText) _valText->setText(GateLabel::Value(_gateType, v));
}

void GateItem::SetRate(float r) {
    if (_gateType != GateItemType::Multiplied) return;
    _rate = r;
    if (_valText) _valText->setText(GateLabel::Rate(r));
}

void GateItem::OnInitialize() {
    // A transform assigned beforehand is kept; otherwise the gate moves its own.
    if (!_t) _t = transform().ref();
    SetColor();
    BindBlockSwallowing();
}

void GateItem::SetColor() {
    auto words = Service::Word();
    const auto color = QFUtil::GetColorFromCode(words ? words->GetWord(ColorWord(_gateType)) : std::string());
    // The background takes the red, green and blue of the colour but a fixed alpha of 0.4, while
    // the materials below take the colour whole.
    if (_bg) _bg->color = {color.r, color.g, color.b, 0.4f};
    for (const auto& renderer : renderers)
        if (renderer)
            if (auto material = renderer->material(0)) material->color = color;
}

void GateItem::BindBlockSwallowing() {
    if (!_colider) return;
    _colider->onTriggerEnter()
        .subscribe([this](const engine::Contact& c) {
            if (!c.otherCompareTag(InGameTagName::Block)) return;
            // Read at each contact and not when subscribing, so a change of the parameter applies
            // to gates already set up.
            if (!RaceParam::Flag(ParamKey::is_gate_hide_block)) return;
            // The block may be an empty reference if the tagged object has no such component;
            // SwallowBlock tests for that.
            SwallowBlock(c.otherComponent<Block>());
        })
        .addTo(*this);
}

void GateItem::SwallowBlock(engine::Ref<Block> block) {
    // Blocks that carry NoneCharacterID are left where they are.
    if (!block || block->CharacterID == GlobalParameter::NoneCharacterID) return;
    block->SetUsed(true);
    // With the flag off the respawn is disposed of before the block returns to the pool, so the
    // block does not come back by that way.
    if (!RaceParam::Flag(ParamKey::is_gate_block_respawn)) block->RespawnDisposable.dispose();
    if (auto blocks = BlockManager::I(); blocks && blocks->BlockPool) blocks->BlockPool->giveBack(block);
}

void GateItem::OnHit(engine::Ref<CharacterView>, const std::shared_ptr<CharacterModel>&) {
    // One gate serves one hit: later runners get neither the effect nor a second sinking.
    if (_isGotItem) return;
    // The effect goes by the kind of gate alone, not by its operand.
    const bool up = _gateType == GateItemType::Plus || _gateType == GateItemType::Multiplied;
    ShowEffect(up ? _upEffect : _downEffect);
    _isGotItem = true;
    if (_colider) _colider->setEnabled(false);
    // The gate may be destroyed during the second of sinking, so the callback tests a reference
    // and does not use this.
    auto self = engine::ref(*this);
    engine::tw::localMoveY(_t ? *_t : transform(), -2.0f, 1.0).onComplete([self] {
        if (self) self->gameObject().setActive(false);
    });
}
