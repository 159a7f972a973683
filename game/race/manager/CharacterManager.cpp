/*
 * Turns a runner list into runners standing in their lanes, then serves lookups and field-by-field
 * retuning over them. CreateCharacters fills CharacterIdList, which the stage building reads for
 * its lane owners, and CharacterList, which the other methods walk. InitCharacters follows once
 * the course is built. Lookups by role or id go through the presenter's Model, so a runner without
 * one is passed over, and they give an empty ref when nothing fits. The update methods pair NPCs
 * with the npc ids of a content row by order.
 */
#include "game/race/manager/CharacterManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/base/constants/ResourcesData.h"
#include "game/base/util/LinqExt.h"
#include "game/base/util/QFUtil.h"
#include "game/data/master/RaceValueBounds.h"
#include "game/data/model/DBModel.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/common/RaceResources.h"
#include "game/race/manager/CameraManager.h"
#include "game/race/stage/LaneLayout.h"
#include "game/race/stage/StageManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"

using game::race::RaceResources;
using game::race::TemplateKind;

namespace {

// Null when no row has the id: CreateCharacters then draws some other row, while the update
// methods leave the NPC as it is.
const NpcDTO* FindNpc(int id) {
    for (const auto& row : Singleton<DBModel>::I().Game.Npc.Values())
        if (row.Id == id) return &row;
    return nullptr;
}

// The npc id list of the content row at a level, parsed; empty for a level without a row.
std::vector<int> NpcIdsAt(int level) {
    // A level is an index into StageContentList, so level 0 is the first row; with three rows,
    // level 3 gives an empty list.
    auto stage = StageManager::I();
    if (!stage || level < 0 || level >= static_cast<int>(stage->StageContentList.size())) return {};
    return QFUtil::CommaToArray(stage->StageContentList[static_cast<size_t>(level)].NpcIdList);
}

engine::Ref<CharacterPresenter> CreateRunner(const std::string& path, engine::Vec3 at) {
    auto prefab = RaceResources::LoadTemplate(TemplateKind::Character,
                                              std::string(ResourcesData::CharacterPath) + path);
    auto go = engine::instantiate(prefab, at, engine::kQuatIdentity);
    if (!go) return {};
    auto presenter = go->getComponent<CharacterPresenter>();
    // A template without a presenter still makes a runner, as the component is added here. Only a
    // failed instantiate gives an empty ref, and the caller then skips that entry.
    if (!presenter) presenter = go->addComponent<CharacterPresenter>();
    return presenter;
}

}  // namespace

std::vector<int> CharacterManager::ParseRunnerList(const std::string& npcIdStr) {
    return game::RaceValueBounds::RunnerList(npcIdStr);
}

void CharacterManager::CreateCharacters(const std::string& npcIdStr) {
    CharacterIdList = ParseRunnerList(npcIdStr);
    const int n = static_cast<int>(CharacterIdList.size());
    auto names = Singleton<DBModel>::I().Game.NpcName.Values();
    std::vector<NpcNameDTO> pool(names.begin(), names.end());
    // Only NPCs use up a number: the list 5,0,9 gives the ids 1, 0, 2, the same numbering as the
    // lane owners.
    int nextNpcId = 1;
    for (int j = 0; j < n; ++j) {
        // The lane comes from the position in the list and the full count, so a skipped entry
        // moves nobody else. With four entries, j = 1 stands at 14 / 3 - 7, about -2.33.
        const engine::Vec3 at{game::race::LaneX(j, n), 0.0f, 0.0f};
        const int entry = CharacterIdList[static_cast<size_t>(j)];
        if (entry == 0) {
            auto player = CreateRunner("Player", at);
            if (!player) continue;
            auto service = Service::Player();
            player->Init(0, service ? service->PlayerName() : std::string(), std::nullopt);
            CharacterList.push_back(player);
            if (auto camera = CameraManager::I()) camera->SetPlayingCam(player->transform().ref());
            continue;
        }
        auto npc = CreateRunner("NPC", at);
        if (!npc) continue;
        std::optional<NpcDTO> row;
        if (const NpcDTO* found = FindNpc(entry)) {
            row = *found;
        } else if (const NpcDTO* any =
                       LinqExt::RandomAt(Singleton<DBModel>::I().Game.Npc.Values(), "layout")) {
            row = *any;
        } else {
            engine::log::warn("race: no Npc rows; NPC " + std::to_string(entry) + " runs untuned");
            row = NpcDTO{};
        }
        const int id = nextNpcId++;
        std::string name = "NPC" + std::to_string(id);
        if (auto i = engine::Random::stream("names").pick(pool)) {
            name = pool[*i].NpcName;
            // Taken out of the local copy, so no name row is drawn twice in one call; when no name
            // can be drawn, the NPC keeps its NPC1, NPC2 form.
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(*i));
        }
        npc->Init(id, name, row);
        CharacterList.push_back(npc);
    }
}

// Must run after CreateStage, because each runner takes up its stage information here.
void CharacterManager::InitCharacters() {
    for (const auto& c : CharacterList) {
        if (!c) continue;
        c->SetCurrentStageInfo();
        c->InitInput();
        c->Bind();
    }
}

engine::Ref<CharacterPresenter> CharacterManager::GetPlayerPresenter() const {
    for (const auto& c : CharacterList)
        if (c && c->Model && c->Model->IsPlayer) return c;
    return {};
}

// Goes by the id on the model, not by the position in the list: the player is id 0 in whichever
// lane it stands.
engine::Ref<CharacterPresenter> CharacterManager::GetCharacterPresenterByCharacterId(int id) const {
    for (const auto& c : CharacterList)
        if (c && c->Model && c->Model->CharacterID == id) return c;
    return {};
}

engine::Ref<CharacterPresenter> CharacterManager::GetCharacterPresenter(int index) const {
    return index >= 0 && index < static_cast<int>(CharacterList.size())
               ? CharacterList[static_cast<size_t>(index)]
               : engine::Ref<CharacterPresenter>();
}

// Gives the first NPC in list order, the same one on each call while the list is unchanged.
engine::Ref<CharacterPresenter> CharacterManager::GetRandomNpcPresenter() const {
    for (const auto& c : CharacterList)
        if (c && c->Model && !c->Model->IsPlayer) return c;
    return {};
}

void CharacterManager::UpdateAllNpcParameter(int level) {
    auto stage = StageManager::I();
    if (!stage || level <= 0 || level > stage->LastFieldLevel()) return;
    const auto ids = NpcIdsAt(level);
    size_t i = 0;
    for (const auto& c : CharacterList) {
        if (!c || !c->Model || c->Model->IsPlayer) continue;
        // Fewer items than NPCs, or an id without a row: that NPC keeps its tuning.
        if (i < ids.size())
            if (const NpcDTO* row = FindNpc(ids[i])) c->UpdateNpcDto(*row);
        // Advances even when the item had no row, so the NPCs after it keep their own items.
        ++i;
    }
}

// Retunes one NPC for the field the player is on, not the field the NPC is on. NPC ids start at 1
// and items at 0, so NPC 2 takes the second item of the row.
void CharacterManager::UpdateNpcParameter(int characterId) {
    auto stage = StageManager::I();
    auto player = GetPlayerPresenter();
    if (characterId == 0 || !stage || !player || !player->Model) return;
    const int level = player->Model->FieldLevel.value();
    if (level == 0 || level > stage->LastFieldLevel()) return;
    const auto ids = NpcIdsAt(level);
    const size_t at = static_cast<size_t>(characterId - 1);
    if (characterId < 1 || at >= ids.size()) return;
    const NpcDTO* row = FindNpc(ids[at]);
    auto npc = GetCharacterPresenterByCharacterId(characterId);
    if (row && npc) npc->UpdateNpcDto(*row);
}
