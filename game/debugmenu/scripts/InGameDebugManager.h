#pragma once
// Stage-build overrides for development, all set on the scene object: the runners' movement type,
// and per stage index the gimmick and the field template with its items. No game flow calls them;
// with an override off (or a stage index past its list) each gives the game's own choice.
#include <string>
#include <string_view>
#include <vector>

#include "game/base/QFSingletonComponent.h"
#include "game/data/master/gimmick/GimmickDTO.h"
#include "game/data/master/stage/FieldDTO.h"
#include "game/data/master/stage/StageContentDTO.h"
#include "game/race/steering/CharacterMovementType.h"

class InGameDebugManager : public QFSingletonComponent<InGameDebugManager> {
public:
    enum class GimmickType {
        Bridge = 0,
        SkateWater = 1,
        Stair = 2,
        SkateMagma = 3,
        CircusMagma = 4,
        Slope = 5
    };
    enum class GimmickSiezType { L = 0, S = 1, M = 2 };
    enum class FieldType {
        Rectangle_15x24 = 0,
        Rectangle_20x24 = 1,
        Rectangle_20x30 = 2,
        Rectangle_24x24 = 3,
        Rectangle_24x30 = 4,
        Rectangle_30x30 = 5,
        Dumbbell_20x24 = 6,
        Hall_24x24 = 7,
        Candy_30x30 = 8,
    };

    struct Gimmick {
        InGameDebugManager::GimmickType GimmickType = InGameDebugManager::GimmickType::Bridge;
        InGameDebugManager::GimmickSiezType GimmickSiezType = InGameDebugManager::GimmickSiezType::L;
    };
    struct Field {
        InGameDebugManager::FieldType FieldType = InGameDebugManager::FieldType::Rectangle_15x24;
        bool ShouldShortCutItem = false;
        bool ShouldSpeedUpItem = false;
        bool ShouldNeedleTrap = false;
    };

    bool _isCharacterMovementSpecify = false;
    CharacterMovementType _characterMovementType = CharacterMovementType::CharacterController;
    bool IsDisablingSnowBallPiece = false;  // nothing reads it
    bool _isGimmickSpecify = false;
    std::vector<Gimmick> _gimmickArr;
    bool _isFieldSpecify = false;
    std::vector<Field> _fieldArr;

    static std::string_view NameOf(GimmickType type);
    static std::string_view NameOf(GimmickSiezType size);
    static std::string_view NameOf(FieldType type);

    CharacterMovementType GetCharacterMovementType(CharacterMovementType defaultType) const;
    // "Gimmicks/<type>_<size>" from the override, else "Gimmicks/<gimmickDto.Name>".
    std::string GetGimmickName(const GimmickDTO& gimmickDto, int stageIndex) const;
    // "Fields/<type>" from the override, else "Fields/<fieldDto.Name>".
    std::string GetFieldName(const FieldDTO& fieldDto, int stageIndex) const;
    // The override's flag, else the content row's IsShowShortcut == 1 (== 2 for the second).
    bool ShouldShortCutItem(int stageIndex, const StageContentDTO& stageContent) const;
    bool ShouldShortCutItem2(int stageIndex, const StageContentDTO& stageContent) const;
    bool ShouldSpeedUpItem(int stageIndex, const StageContentDTO& stageContent) const;
    bool ShouldNeedleTrap(int stageIndex, const StageContentDTO& stageContent) const;
    // Every override off.
    void DisableDebug();

private:
    const Gimmick* GimmickAt(int stageIndex) const;
    const Field* FieldAt(int stageIndex) const;
};
