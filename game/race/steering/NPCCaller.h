#pragma once
// The player's rubber band: warps lagging NPCs forward. An NPC is considered only while it is
// on a lower field than the player; its warp draw passes when a value drawn in [0, 1] is below
// its row's ChaseProbability (1 or more always, 0 or less never; one value is drawn per NPC
// considered, from the stream "warp").
//
// The warp: the NPC goes to Void, moves to its target field (never the last field before the
// goal) inside the field's bounds and on the mesh, with the given block count, its skipped lane
// gimmicks force-cleared, and back to Normal. A target that is not ahead of the NPC is skipped
// before anything happens and counts as no warp.
#include <memory>

class CharacterModel;
class CharacterPresenter;

class NPCCaller {
public:
    explicit NPCCaller(std::shared_ptr<CharacterModel> model) : _model(std::move(model)) {}

    // Every lagging NPC, once the player's machine first passes its half-way point.
    void TryCall();
    // One NPC by character id; 1 when it was warped, else 0.
    int TryCallByBlockCount(int npcId, int warpAdvantageCnt);
    bool IsWinningProbabilityDrawing(float probability);
    // The warp itself; false when it was skipped.
    bool ExceCall(int level, CharacterPresenter& npc, int warpAdvantageCnt);

private:
    std::shared_ptr<CharacterModel> _model;
};
