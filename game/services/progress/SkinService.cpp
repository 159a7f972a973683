/*
 * Answers questions about skins by joining the master Skin table with the player's owned rows, and
 * grants new skins. The tables are read afresh on each call, so a skin added by CreatePlayerSkin
 * drops out of the unowned lists at once. GetGachaSkin and GetLockSkinGacha both start from
 * UnownedOfType and return copies, and neither grants the skin it picks nor moves SkinAppealCount;
 * that is left to the caller and PlayerService.
 */
#include "game/services/progress/SkinService.h"

#include <algorithm>

#include "game/base/util/LinqExt.h"
#include "game/data/model/DBModel.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"

namespace {

constexpr std::string_view kRandomStream = "skin";

std::span<const SkinDTO> Skins() {
    return Singleton<DBModel>::I().Game.Skin.Values();
}

bool IsType(const SkinDTO& skin, SkinType type) {
    return skin.SkinType == static_cast<int>(type);
}

std::optional<SkinDTO> Draw(const std::vector<SkinDTO>& skins) {
    // A null pick means there was nothing to draw from and becomes an empty result. Otherwise the
    // skin is copied out, since the pointer leads into the caller's list, which may be a
    // temporary.
    const SkinDTO* pick = LinqExt::RandomAt(skins, kRandomStream);
    if (!pick) return std::nullopt;
    return *pick;
}

}  // namespace

void SkinService::CreatePlayerSkin(int skinId) {
    // Keeps it to one row per skin, so the row count equals the number of skins owned. The id is
    // not looked up in the master table.
    if (IsPlayerUnlock(skinId)) return;
    auto& owned = Singleton<DBModel>::I().Player.PlayerSkin;
    PlayerSkinDTO row;
    row.Id = owned.CreateIndex();
    row.SkinId = skinId;
    owned.Add(row);
    owned.SaveAll();
    // Sent after the row is added, so the count includes the new skin.
    if (auto analytics = Service::Analytics()) analytics->SendSkinPossessionCount(GetPlayerSkinListCount());
}

int SkinService::GetPlayerSkinListCount() const {
    return static_cast<int>(Singleton<DBModel>::I().Player.PlayerSkin.Values().size());
}

bool SkinService::IsPlayerUnlock(int id) const {
    const auto owned = Singleton<DBModel>::I().Player.PlayerSkin.Values();
    return std::any_of(owned.begin(), owned.end(), [id](const PlayerSkinDTO& r) { return r.SkinId == id; });
}

std::vector<SkinDTO> SkinService::GetSkinTypeList(SkinType type) const {
    std::vector<SkinDTO> list = GetVersionUnlockSkinList(type);
    // A stable sort keeps skins with equal SortOrder in table order, so the list does not shuffle
    // between calls.
    std::stable_sort(list.begin(), list.end(),
                     [](const SkinDTO& a, const SkinDTO& b) { return a.SortOrder < b.SortOrder; });
    return list;
}

std::vector<SkinDTO> SkinService::GetVersionUnlockSkinList(SkinType type) const {
    std::vector<SkinDTO> list;
    for (const SkinDTO& skin : Skins()) {
        if (IsType(skin, type)) list.push_back(skin);
    }
    return list;
}

std::vector<SkinDTO> SkinService::UnownedOfType(SkinType type) const {
    std::vector<SkinDTO> list;
    for (const SkinDTO& skin : Skins()) {
        if (IsType(skin, type) && !IsPlayerUnlock(skin.Id)) list.push_back(skin);
    }
    return list;
}

std::vector<SkinDTO> SkinService::GetAppealOrderSkinList(SkinType type) const {
    std::vector<SkinDTO> list = UnownedOfType(type);
    std::stable_sort(list.begin(), list.end(),
                     [](const SkinDTO& a, const SkinDTO& b) { return a.ReleaseOrder < b.ReleaseOrder; });
    return list;
}

std::optional<SkinDTO> SkinService::GetGachaSkin(SkinType type) const {
    const std::vector<SkinDTO> offers = GetAppealOrderSkinList(type);
    const PlayerInfoDTO* info = Singleton<DBModel>::I().Player.PlayerInfo.Value();
    // The index applies to the skins still unowned, so a purchase shifts it too. With A, B and C
    // unowned and a counter of 1 the offer is B; once B is owned, the same 1 means C. A counter of
    // 2 is then past the end and leads to the random draw.
    const int i = info ? info->SkinAppealCount : 0;
    // A counter below 0 (more offers taken than shown) is outside the order too.
    if (i >= 0 && static_cast<size_t>(i) < offers.size()) return offers[static_cast<size_t>(i)];
    return Draw(UnownedOfType(type));
}

std::optional<SkinDTO> SkinService::GetSkinDTO(int skinId) const {
    for (const SkinDTO& skin : Skins()) {
        if (skin.Id == skinId) return skin;
    }
    return std::nullopt;
}

std::optional<SkinDTO> SkinService::GetLockSkinGacha() const {
    // Item skins come up only when no Normal skin is left to win; Special skins are not drawn
    // here.
    if (auto normal = Draw(UnownedOfType(SkinType::Normal))) return normal;
    return Draw(UnownedOfType(SkinType::Item));
}
