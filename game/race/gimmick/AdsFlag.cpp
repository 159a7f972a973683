/*
 * Hands the flag's renderers and the given owner id to the shared painter; the id itself is not
 * kept.
 */
#include "game/race/gimmick/AdsFlag.h"

#include "game/race/gimmick/OwnerMaterial.h"

void AdsFlag::SetMaterial(int id) {
    game::race::ApplyOwnerMaterial(_renderers, id);
}
