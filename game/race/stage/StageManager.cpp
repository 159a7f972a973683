/*
 * Builds the course of a stage from its content rows, front to back. CreateStage sets the
 * background, collects the rows, and for each one places a field followed by one gimmick per lane,
 * carrying a running height and distance from piece to piece; the goal closes the course. Short
 * cuts between fields are then chosen, the navigation mesh is baked and the first blocks are made,
 * in that order. StageContentList and FieldList hold the result and are also what the short-cut
 * step reads. The runner list must already be parsed, since it decides the number and owners of
 * the lanes.
 */
#include "game/race/stage/StageManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/gfx/Material.h"
#include "engine/render/Render.h"
#include "engine/tween/TransformTweens.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/constants/ResourcesData.h"
#include "game/data/master/RaceValueBounds.h"
#include "game/data/model/DBModel.h"
#include "game/race/block/BlockManager.h"
#include "game/race/common/RaceContext.h"
#include "game/race/common/RaceParam.h"
#include "game/race/common/RaceResources.h"
#include "game/race/gimmick/BaseAfterGimmick.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/gimmick/BaseGoalGimmick.h"
#include "game/race/item/shortcut/ShortCutGimmick.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/LaneLayout.h"
#include "game/race/stage/NavMeshManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/StageService.h"

using game::race::RaceParam;
using game::race::RaceResources;
using game::race::TemplateKind;

namespace {

// An instance of the template at `path` that carries T; the default template of the kind when the
// path's template is missing or lacks T (logged).
template <class T>
engine::Ref<T> Place(TemplateKind kind, const std::string& path, engine::Vec3 at,
                     engine::Ref<engine::Transform> parent) {
    // First the wanted template, then the kind's default. When neither yields a T the ref is
    // empty, so callers test it before use.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string p = attempt == 0 ? path : std::string(RaceResources::DefaultPath(kind));
        auto prefab =
            attempt == 0 ? RaceResources::LoadTemplate(kind, p) : engine::Resources::load<engine::Prefab>(p);
        auto obj = engine::instantiate(prefab, at, engine::kQuatIdentity, parent);
        if (!obj) continue;
        if (auto component = obj->getComponent<T>()) return component;
        engine::log::warn("race: template " + p + " lacks its component");
        // An instance without T is removed before the next try, or it would stay in the course
        // beside its replacement.
        engine::destroy(obj);
    }
    return {};
}

const StageDTO* FindStage(int stageId) {
    for (const auto& s : Singleton<DBModel>::I().Game.Stage.Values())
        if (s.Id == stageId) return &s;
    return nullptr;
}

}  // namespace

std::string StageManager::GetFieldName(const FieldDTO& field, int) const {
    return std::string(ResourcesData::FieldPath) + field.Name;
}

std::string StageManager::GetGimmickName(const GimmickDTO& gimmick, int) const {
    return std::string(ResourcesData::GimmickPath) + gimmick.Name;
}

std::string StageManager::GetFieldWeatherName(int contentWeatherId) const {
    auto stage = Service::Stage();
    auto row = stage ? stage->GetWeatherDto(contentWeatherId) : std::nullopt;
    return std::string(ResourcesData::PrefabPath) + "Weather/" + (row ? row->Name : std::string());
}

void StageManager::CreateSpeedUpItem(Field& field, const StageContentDTO& row, int) {
    if (row.IsShowSpeedup != 1) return;
    field.CreateSpeedUpItem(RaceResources::LoadTemplate(
        TemplateKind::Item, std::string(ResourcesData::ItemPath) + "SpeedUpItem"));
}

void StageManager::SetupNeedleTrap(Field& field, const StageContentDTO& row, int) {
    // Both cases act, so the outcome does not depend on whether the field's template was saved
    // with its traps showing.
    if (row.IsShowNeedle == 1)
        field.ShowNeedleTrap();
    else
        field.HideNeedleTrap();
}

void StageManager::CreateStage(int stageId) {
    CreateBg(stageId);
    size_t rows = 0;
    for (const auto& row : Singleton<DBModel>::I().Game.StageContent.Values()) {
        if (row.StageId != stageId) continue;
        // The counter runs on past the limit, so the warning below can give the full number of
        // rows beside the number raced.
        if (++rows <= static_cast<size_t>(game::RaceValueBounds::MaxFieldsPerStage))
            StageContentList.push_back(row);
    }
    if (rows > StageContentList.size())
        engine::log::warn("race: stage " + std::to_string(stageId) + " has " + std::to_string(rows) +
                          " stage_content rows; only the first " + std::to_string(StageContentList.size()) +
                          " are raced");

    // Without a character manager or with an empty list there are no lanes, and the course is made
    // of fields alone.
    std::vector<int> owners;
    if (auto characters = CharacterManager::I()) owners = game::race::LaneOwners(characters->CharacterIdList);
    const int lanes = static_cast<int>(owners.size());
    const int stageNum = game::race::CurrentStageNum();
    const int arrowLimit = RaceParam::Int(ParamKey::show_tutorial_arrow_stage);
    auto stageService = Service::Stage();

    // y and z mark where the next piece begins. With a field 20 deep and gimmicks 6 deep and 2
    // high, the first field lies at z = -2, its gimmicks at z = 18, and the next field at z = 24,
    // y = 2.
    float y = 0.0f;
    float z = -2.0f;
    for (size_t k = 0; k < StageContentList.size(); ++k) {
        const StageContentDTO& row = StageContentList[k];
        const int index = static_cast<int>(k);
        auto fieldRow = stageService ? stageService->GetFieldDto(row.FieldId) : std::nullopt;
        auto field =
            Place<Field>(TemplateKind::Field, fieldRow ? GetFieldName(*fieldRow, index) : std::string(),
                         {0.0f, y, z}, _stageRoot);
        // A field that cannot be placed drops its gimmicks too, and as y and z have not moved, the
        // next row begins at the same spot without a gap.
        if (!field) continue;
        field->Init(row);
        CreateSpeedUpItem(*field, row, index);
        SetupNeedleTrap(*field, row, index);
        if (row.WeatherId != 0) {
            auto weather =
                RaceResources::LoadTemplate(TemplateKind::Weather, GetFieldWeatherName(row.WeatherId));
            if (auto w = engine::instantiate(weather, field->transform().ref()))
                w->transform().setLocalPosition({-field->Width / 2.0f, 0.0f, field->Depth / 2.0f});
        }
        FieldList.push_back(field);
        z += field->Depth;

        float depthSum = 0.0f;
        float heightSum = 0.0f;
        auto gimmickRow = stageService ? stageService->GetGimmickDto(row.GimmickId) : std::nullopt;
        for (int lane = 0; lane < lanes; ++lane) {
            const float x = game::race::LaneX(lane, lanes);
            const int owner = owners[static_cast<size_t>(lane)];
            auto gimmick = Place<BaseGimmick>(TemplateKind::Gimmick,
                                              gimmickRow ? GetGimmickName(*gimmickRow, index) : std::string(),
                                              {x, y, z}, _stageRoot);
            if (!gimmick) continue;
            gimmick->Init(owner);
            gimmick->SetMaterial();
            if (row.IsShowAdsFlag == 1) gimmick->CreateAdsFlag();
            GimmickList.push_back(gimmick);
            // All lanes of a row use the same gimmick row, so lane 0 alone measures the advance;
            // adding up four lanes would move the next field four times too far. The sums are kept
            // apart from y and z until the lanes are done, because each lane must start from the
            // same point.
            if (lane == 0) {
                depthSum += gimmick->Depth;
                heightSum += gimmick->Height;
            }
            // Arrows appear only in the player's lane, and only up to the stage number set by the
            // parameter; that stage itself is included.
            if (stageNum <= arrowLimit && owner == 0) {
                auto arrowPrefab = RaceResources::LoadTemplate(
                    TemplateKind::Prefab, std::string(ResourcesData::PrefabPath) + "ArrowTutorial");
                const engine::Vec3 at = gimmick->transform().position() + engine::Vec3(0.0f, -0.35f, -0.25f);
                if (auto arrow = engine::instantiate(arrowPrefab, at, engine::kQuatIdentity)) {
                    // Swings one unit towards the start and back, half a second each way, without
                    // end. The arrows are kept in _arrows because they have no parent under the
                    // stage root.
                    engine::tw::moveZ(arrow->transform(), at.z - 1.0f, 0.5)
                        .loops(-1, engine::tw::LoopType::Yoyo);
                    _arrows.push_back(arrow);
                }
            }
            if (row.AfterGimmickId != 0 && stageService) {
                auto afterRow = stageService->GetAfterGimmickDto(row.AfterGimmickId);
                // The second piece begins where this lane's gimmick ends: a gimmick at y = 0, z =
                // 18 that is 6 deep and 2 high puts it at y = 2, z = 24.
                const engine::Vec3 at{x, y + gimmick->Height, z + gimmick->Depth};
                auto after = Place<BaseAfterGimmick>(TemplateKind::AfterGimmick,
                                                     std::string(ResourcesData::AfterGimmickPath) +
                                                         (afterRow ? afterRow->Name : std::string()),
                                                     at, _stageRoot);
                if (after) {
                    after->Init(owner);
                    after->SetMaterial();
                    gimmick->AfterGimmick = after;
                    // Lane 0 measures this piece too, so the next field starts behind both.
                    if (lane == 0) {
                        depthSum += after->Depth;
                        heightSum += after->Height;
                    }
                }
            }
        }
        z += depthSum;
        y += heightSum;
    }

    auto goal = Place<Field>(TemplateKind::GoalField, std::string(ResourcesData::FieldPath) + "Goal",
                             {0.0f, y, z}, _stageRoot);
    if (goal) {
        // The goal has no content row, hence nullopt. It goes in last, and the short-cut step
        // relies on that to leave it out.
        goal->Init(std::nullopt);
        FieldList.push_back(goal);
    }

    if (const StageDTO* stage = FindStage(stageId); stage && stage->GoalGimmickId != 0) {
        for (const auto& g : Singleton<DBModel>::I().Game.GoalGimmick.Values()) {
            if (g.Id != stage->GoalGimmickId) continue;
            // The machine stands at the far edge of the goal field, or at the end of the course
            // when no goal field could be placed.
            const float goalDepth = goal ? goal->Depth : 0.0f;
            GoalGimmick = Place<BaseGoalGimmick>(TemplateKind::GoalGimmick,
                                                 std::string(ResourcesData::GoalGimmickPath) + g.Name,
                                                 {0.0f, y, z + goalDepth}, _stageRoot);
            if (GoalGimmick) GoalGimmick->Init();
            break;
        }
    }

    SetupShortCutGimmick(StageContentList);
    // Baked only now, with fields, gimmicks and goal in place, since an earlier bake would miss
    // whatever came later. The first blocks follow it, so they are not part of this mesh.
    if (auto nav = NavMeshManager::I()) nav->SetupNavMesh();
    if (auto blocks = BlockManager::I()) blocks->CreateBlocks(0);
}

// Picks the background by its name. An unknown name, or a stage without a row, leaves sky and seas
// as they were.
void StageManager::CreateBg(int stageId) {
    const StageDTO* stage = FindStage(stageId);
    if (!stage) return;
    for (const auto& bg : Singleton<DBModel>::I().Game.Bg.Values()) {
        if (bg.Id != stage->BgId) continue;
        if (bg.Name == "Sky") {
            if (_daySky) engine::Render::setSky(_daySky);
        } else if (bg.Name == "Night") {
            if (_nightSky) engine::Render::setSky(_nightSky);
        } else if (bg.Name == "BlueSea") {
            if (_blueSeaObj) _blueSeaObj->setActive(true);
        } else if (bg.Name == "GreenSea") {
            if (_greenSeaObj) _greenSeaObj->setActive(true);
        }
        return;
    }
}

// Opens at most one short cut between two neighbouring fields, with the entry on the nearer field
// and the exit on the next.
void StageManager::SetupShortCutGimmick(const std::vector<StageContentDTO>& rows) {
    const int count = static_cast<int>(FieldList.size());
    // Stops before the goal, which is never an exit: with three fields and the goal, k runs over 1
    // and 2, giving the pairs 0-1 and 1-2.
    for (int k = 1; k <= count - 2; ++k) {
        auto& from = FieldList[static_cast<size_t>(k - 1)];
        auto& to = FieldList[static_cast<size_t>(k)];
        if (!from || !to) continue;
        // The nearer field's row decides: 1 opens the left side, 2 the right, and any other value
        // neither.
        const int side =
            k - 1 < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(k - 1)].IsShowShortcut : 0;
        auto pick = [&](engine::Ref<ShortCutGimmick> entry, engine::Ref<ShortCutGimmick> exit, bool chosen) {
            if (chosen) {
                if (entry) entry->Show();
                if (exit) exit->Show();
                from->EntryShortCutGimmick = entry;
                to->ExitShortCutGimmick = exit;
            } else {
                // The side not chosen is hidden but leaves the fields' chosen entry and exit
                // alone; clearing them here would let the right side's call wipe out a left side
                // just set.
                if (entry) entry->Hide();
                if (exit) exit->Hide();
            }
        };
        pick(from->EntryShortCutGimmickL, to->ExitShortCutGimmickL, side == 1);
        pick(from->EntryShortCutGimmickR, to->ExitShortCutGimmickR, side == 2);
    }
}
