/*
 * Runs the registration of each content group in a fixed order and keeps no state of its own.
 */
#include "game/content/race/RaceContent.h"

#include "game/content/race/CourseItemTemplates.h"
#include "game/content/race/FieldTemplates.h"
#include "game/content/race/GimmickTemplates.h"
#include "game/content/race/GoalTemplates.h"
#include "game/content/race/ItemTemplates.h"
#include "game/content/race/RaceMaterials.h"
#include "game/content/race/RaceSprites.h"
#include "game/content/race/RunnerTemplates.h"
#include "game/content/race/SceneryTemplates.h"
#include "game/content/race/TransferTemplates.h"

namespace game::content::race {

// Sprites, like materials, are in place before the first template group. A new group belongs after
// these two, since its builders may name materials by path.
void RegisterRaceContent() {
    RaceMaterials::Register();
    RaceSprites::Register();
    RunnerTemplates::Register();
    FieldTemplates::Register();
    GimmickTemplates::Register();
    TransferTemplates::Register();
    GoalTemplates::Register();
    ItemTemplates::Register();
    CourseItemTemplates::Register();
    SceneryTemplates::Register();
}

}  // namespace game::content::race
