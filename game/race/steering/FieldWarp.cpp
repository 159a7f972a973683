/*
 * Validates the target first, then walks the runner's model through the warp in one synchronous
 * pass. The two callbacks are run in place and not kept, so they may capture a caller's locals by
 * reference.
 */
#include "game/race/steering/FieldWarp.h"

#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"

namespace game::race {

bool WarpToField(CharacterPresenter& runner, int level, const std::function<void(CharacterModel&)>& prepare,
                 const std::function<void(const Field&)>& place) {
    auto stage = StageManager::I();
    if (!stage || !runner.Model) return false;
    if (level < 0 || level >= static_cast<int>(stage->FieldList.size())) return false;
    auto field = stage->FieldList[static_cast<size_t>(level)];
    if (!field) return false;

    CharacterModel& model = *runner.Model;
    model.SetState(CharacterStateType::Void);
    model.SetFieldLevel(level);
    model.CurrentField = field;
    // The lane list may be shorter than the field list: with 4 gimmicks, level 4 leaves
    // CurrentGimmick empty, and `place` has to cope with that.
    const auto& lanes = model.MyGimmickList;
    model.CurrentGimmick = level < static_cast<int>(lanes.size()) ? lanes[static_cast<size_t>(level)]
                                                                  : engine::Ref<BaseGimmick>();
    if (prepare) prepare(model);
    // Counts from 0, so a warp to level 3 also calls gimmicks the runner has already passed; the
    // one at 3 is left alone.
    for (int i = 0; i < level && i < static_cast<int>(lanes.size()); ++i)
        if (auto gimmick = lanes[static_cast<size_t>(i)]) gimmick->OnForcedClear();
    if (place) place(*field);
    model.SetState(CharacterStateType::Normal);
    return true;
}

}  // namespace game::race
