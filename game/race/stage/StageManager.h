#pragma once
// Builds the course of a race from one stage's master rows and holds it for the race: the
// fields in course order (index = field level, the goal field last), every lane gimmick (field by
// field, lane by lane), the goal gimmick, and the stage's content rows.
//
// CreateStage runs once per load of the in-game scene, after the block manager is initialised
// and the runners are created, before the runners are initialised. It lays the fields along +z
// from z = -2, a gimmick (and its transfer) per lane at each field's far end, the goal field and
// goal gimmick, shows the short-cut portal pairs, bakes the navigation mesh over the course and
// lays the first field's blocks.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/tween/Tween.h"
#include "game/base/QFSingletonComponent.h"
#include "game/data/master/gimmick/GimmickDTO.h"
#include "game/data/master/stage/FieldDTO.h"
#include "game/data/master/stage/StageContentDTO.h"

namespace engine {
class Material;
}
class Field;
class BaseGimmick;
class BaseGoalGimmick;

class StageManager : public QFSingletonComponent<StageManager> {
public:
    engine::Ref<engine::Transform> _stageRoot;
    std::vector<engine::Ref<Field>> FieldList;
    std::vector<engine::Ref<BaseGimmick>> GimmickList;
    engine::Ref<BaseGoalGimmick> GoalGimmick;
    std::shared_ptr<engine::Material> _daySky;
    std::shared_ptr<engine::Material> _nightSky;
    engine::Ref<engine::GameObject> _blueSeaObj;
    engine::Ref<engine::GameObject> _greenSeaObj;
    std::vector<StageContentDTO> StageContentList;

    void CreateStage(int stageId);
    void CreateBg(int stageId);
    std::string GetFieldName(const FieldDTO& field, int stageIndex) const;
    std::string GetGimmickName(const GimmickDTO& gimmick, int stageIndex) const;
    std::string GetFieldWeatherName(int contentWeatherId) const;
    void CreateSpeedUpItem(Field& field, const StageContentDTO& row, int index);
    void SetupNeedleTrap(Field& field, const StageContentDTO& row, int index);
    void SetupShortCutGimmick(const std::vector<StageContentDTO>& rows);

    // The level of the last field before the goal: FieldList count - 2.
    int LastFieldLevel() const { return static_cast<int>(FieldList.size()) - 2; }

    // The tutorial arrows placed in the player's lane (with their endless bob).
    const std::vector<engine::Ref<engine::GameObject>>& TutorialArrows() const { return _arrows; }

private:
    std::vector<engine::Ref<engine::GameObject>> _arrows;
};
