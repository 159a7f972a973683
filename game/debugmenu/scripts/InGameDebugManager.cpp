/*
 * Answers stage-build questions either from the overrides set on this object or from the game's
 * own data. Each per-stage question first looks up the override entry for the stage index; a null
 * entry means the caller's DTO decides. Names are built as a resource folder followed by either
 * enum names or the DTO's own name. The lookups change nothing, so the answers follow the flags
 * and lists as they stand at the call.
 */
#include "game/debugmenu/scripts/InGameDebugManager.h"

#include <array>

#include "game/base/constants/ResourcesData.h"

namespace {

// Uses the enum's number as the index, so each name table must keep the order of its enum. A
// number past the table gives an empty name, and so does a negative one, which becomes a huge
// size_t.
template <class Enum, size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, Enum value) {
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view();
}

}  // namespace

std::string_view InGameDebugManager::NameOf(GimmickType type) {
    static constexpr std::array<std::string_view, 6> names = {"Bridge",     "SkateWater",  "Stair",
                                                              "SkateMagma", "CircusMagma", "Slope"};
    return NameIn(names, type);
}

std::string_view InGameDebugManager::NameOf(GimmickSiezType size) {
    static constexpr std::array<std::string_view, 3> names = {"L", "S", "M"};
    return NameIn(names, size);
}

std::string_view InGameDebugManager::NameOf(FieldType type) {
    static constexpr std::array<std::string_view, 9> names = {
        "Rectangle_15x24", "Rectangle_20x24", "Rectangle_20x30", "Rectangle_24x24", "Rectangle_24x30",
        "Rectangle_30x30", "Dumbbell_20x24",  "Hall_24x24",      "Candy_30x30"};
    return NameIn(names, type);
}

// The sign is tested before the cast to size_t. The pointer leads into the vector, so it must not
// be kept across a change to the list.
const InGameDebugManager::Gimmick* InGameDebugManager::GimmickAt(int stageIndex) const {
    if (!_isGimmickSpecify || stageIndex < 0 || stageIndex >= static_cast<int>(_gimmickArr.size()))
        return nullptr;
    return &_gimmickArr[static_cast<size_t>(stageIndex)];
}

const InGameDebugManager::Field* InGameDebugManager::FieldAt(int stageIndex) const {
    if (!_isFieldSpecify || stageIndex < 0 || stageIndex >= static_cast<int>(_fieldArr.size()))
        return nullptr;
    return &_fieldArr[static_cast<size_t>(stageIndex)];
}

CharacterMovementType InGameDebugManager::GetCharacterMovementType(CharacterMovementType defaultType) const {
    return _isCharacterMovementSpecify ? _characterMovementType : defaultType;
}

std::string InGameDebugManager::GetGimmickName(const GimmickDTO& gimmickDto, int stageIndex) const {
    std::string path(ResourcesData::GimmickPath);
    if (const Gimmick* g = GimmickAt(stageIndex)) {
        // Type 1 with size 2 appends "SkateWater_M".
        path += NameOf(g->GimmickType);
        path += '_';
        path += NameOf(g->GimmickSiezType);
    } else {
        path += gimmickDto.Name;
    }
    return path;
}

std::string InGameDebugManager::GetFieldName(const FieldDTO& fieldDto, int stageIndex) const {
    std::string path(ResourcesData::FieldPath);
    if (const Field* f = FieldAt(stageIndex))
        path += NameOf(f->FieldType);
    else
        path += fieldDto.Name;
    return path;
}

bool InGameDebugManager::ShouldShortCutItem(int stageIndex, const StageContentDTO& stageContent) const {
    const Field* f = FieldAt(stageIndex);
    return f ? f->ShouldShortCutItem : stageContent.IsShowShortcut == 1;
}

// An override has one shortcut flag for both questions and answers them alike, while a content
// row's single number can satisfy at most one of them.
bool InGameDebugManager::ShouldShortCutItem2(int stageIndex, const StageContentDTO& stageContent) const {
    const Field* f = FieldAt(stageIndex);
    return f ? f->ShouldShortCutItem : stageContent.IsShowShortcut == 2;
}

bool InGameDebugManager::ShouldSpeedUpItem(int stageIndex, const StageContentDTO& stageContent) const {
    const Field* f = FieldAt(stageIndex);
    return f ? f->ShouldSpeedUpItem : stageContent.IsShowSpeedup == 1;
}

bool InGameDebugManager::ShouldNeedleTrap(int stageIndex, const StageContentDTO& stageContent) const {
    const Field* f = FieldAt(stageIndex);
    return f ? f->ShouldNeedleTrap : stageContent.IsShowNeedle == 1;
}

// Only the switches are cleared. The movement type and both lists keep their contents, so setting
// a switch again brings the same overrides back.
void InGameDebugManager::DisableDebug() {
    _isCharacterMovementSpecify = false;
    _isGimmickSpecify = false;
    _isFieldSpecify = false;
    IsDisablingSnowBallPiece = false;
}
