/*
 * Paints the transfer from the stored CharacterID, so Init has to run first or owner 0's material
 * is used.
 */
#include "game/race/gimmick/BaseAfterGimmick.h"

#include "game/race/gimmick/OwnerMaterial.h"

void BaseAfterGimmick::SetMaterial() {
    game::race::ApplyOwnerMaterial(_renderers, CharacterID);
}
