#pragma once
// Every question about skins: which exist (master table Skin), which the player owns (table
// player_skin), which skin of a type to offer next, and granting one. No state of its own.
//
// Offers walk the unowned skins of a type in release order, stepping past each declined offer
// (SkinAppealCount counts them); once the declined offers outnumber the skins left, the offer is
// a random unowned skin of the type (stream "skin").
#include <optional>
#include <vector>

#include "game/data/master/character/SkinDTO.h"

// The kinds of skin, as stored in SkinDTO::SkinType.
enum class SkinType { None = 0, Normal = 1, Item = 2, Special = 3 };

class SkinService {
public:
    SkinService() = default;

    // Grants the skin (a new player_skin row, saved at once, and the owned-count event). Owning
    // it already changes nothing. Does not equip it.
    void CreatePlayerSkin(int skinId);
    int GetPlayerSkinListCount() const;
    bool IsPlayerUnlock(int id) const;

    // The skins of the type by SortOrder (ties in table order), owned or not.
    std::vector<SkinDTO> GetSkinTypeList(SkinType type) const;
    // The skins of the type in table order, owned or not.
    std::vector<SkinDTO> GetVersionUnlockSkinList(SkinType type) const;
    // The unowned skins of the type by ReleaseOrder (ties in table order).
    std::vector<SkinDTO> GetAppealOrderSkinList(SkinType type) const;
    // Entry SkinAppealCount of the offer order while the counter is inside it, else a random
    // unowned skin of the type; none when every skin of the type is owned.
    std::optional<SkinDTO> GetGachaSkin(SkinType type) const;
    std::optional<SkinDTO> GetSkinDTO(int skinId) const;
    // A random unowned Normal skin, else a random unowned Item skin, else none.
    std::optional<SkinDTO> GetLockSkinGacha() const;

private:
    std::vector<SkinDTO> UnownedOfType(SkinType type) const;
};
