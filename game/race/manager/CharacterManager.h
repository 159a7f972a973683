#pragma once
// The runners of the race: creates them from the stage's runner list (0 the player, any other
// number an Npc row id, in lane order), places them in their lanes, finishes their set-up once
// the stage exists, finds them by id, and retunes the NPCs field by field from the content rows.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/base/QFSingletonComponent.h"

class CharacterPresenter;

class CharacterManager : public QFSingletonComponent<CharacterManager> {
public:
    std::vector<engine::Ref<CharacterPresenter>> CharacterList;
    std::vector<int> CharacterIdList;

    void CreateCharacters(const std::string& npcIdStr);
    void InitCharacters();
    engine::Ref<CharacterPresenter> GetPlayerPresenter() const;
    engine::Ref<CharacterPresenter> GetCharacterPresenterByCharacterId(int id) const;
    engine::Ref<CharacterPresenter> GetCharacterPresenter(int index) const;
    int MaxCharacterCount() const { return static_cast<int>(CharacterList.size()); }
    engine::Ref<CharacterPresenter> GetRandomNpcPresenter() const;
    void UpdateAllNpcParameter(int level);
    void UpdateNpcParameter(int characterId);

    // "1,0,x" -> {1, 0, 1}: an item that is not an integer counts as 1.
    static std::vector<int> ParseRunnerList(const std::string& npcIdStr);
};
