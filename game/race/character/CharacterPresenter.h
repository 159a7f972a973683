#pragma once
// Sets a runner up and drives it: owns its CharacterModel, registers its item effects and its
// states, and once bound updates the current state every frame while the race is Playing.
//
// Set-up order (CharacterManager): Init right after the runner's object is created; then, once
// the stage is built, SetCurrentStageInfo, InitInput and Bind.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/master/character/NpcDTO.h"

class CharacterModel;
class CharacterView;

class CharacterPresenter : public engine::Component {
public:
    std::shared_ptr<CharacterModel> Model;

    // Builds the model, view, effects and the 19 states; ends in Ready.
    void Init(int id, const std::string& charaName, const std::optional<NpcDTO>& npcDto);
    // Current field, own lane gimmicks, current gimmick.
    void SetCurrentStageInfo();
    void InitInput();
    void Bind();
    // NPC only: a new tuning row and block limit; the carried count stays.
    void UpdateNpcDto(const NpcDTO& npcDto);

    engine::Ref<CharacterView> View() const { return _view; }

protected:
    void onDestroy() override;

private:
    engine::Ref<CharacterView> _view;
};
