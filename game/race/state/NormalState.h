#pragma once
// Running on a field: steering moves the runner (CharacterMovement); contacts enter the own
// lane's gimmick ("Start"), items ("Item") and blocks ("Block"). For the player, the neutral and
// own blocks touched in this stint drive the NPC warps of the field's warp lists; an NPC starting
// a stint after a warp clears its warp flag (and, under the A/B flag, adjusts its pick-up rate).
#include <memory>
#include <vector>

#include "game/race/state/BaseState.h"

class CharacterMovement;

class NormalState : public BaseState {
public:
    NormalState();
    ~NormalState() override;

    void Init(const StateArguments& arguments, CharacterStateType type) override;
    void OnStart() override;
    void OnUpdate(engine::Vec2 dir) override;
    void OnEnd() override;

    void WarpNpcByBlockCount();
    int BlockCountInNormalState() const { return _blockCountInNormalState; }
    int WarpNpcCount() const { return _warpNpcCount; }

private:
    void SubscribeContacts();

    std::unique_ptr<CharacterMovement> _movement;
    bool _isGateNpcHit = false;
    int _blockCountInNormalState = 0;
    std::vector<int> _npcBlockCountList;
    int _warpNpcCount = 0;
    std::vector<int> _warpNpcAdvantageList;
    int _lastSeenBlockCount = 0;
};
