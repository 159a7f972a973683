#pragma once
// An NPC's steering: it wanders to random points of its field until it carries the block count
// drawn for this stint (and is not too far ahead of the player), then heads for the start of its
// lane gimmick. Inside a machine it pushes forward while it has blocks and backs out without;
// in the gondola it walks straight on.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/master/character/NpcDTO.h"

class CharacterModel;

class NpcInput : public engine::Component {
public:
    void Init(const std::shared_ptr<CharacterModel>& model);
    engine::Vec2 GetDirection() const;

    engine::Vec3 Destination() const { return _destination; }
    int MoveToGimmickBlockLevel() const { return _moveToGimmickBlockLevel; }

private:
    void ChooseWanderPoint();
    void DrawGimmickBlockLevel();
    void UpdateDestination();

    std::shared_ptr<CharacterModel> _model;
    NpcDTO _npcDto;
    engine::Vec3 _destination{0.0f, 0.0f, 0.0f};
    int _moveToGimmickBlockLevel = 0;
};
