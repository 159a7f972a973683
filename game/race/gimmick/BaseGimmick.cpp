/*
 * Gives a lane gimmick its owner and its positions along z, and looks after its exit and its ad
 * flag. Init has to come first, because painting and the flag both read the CharacterID it stores.
 * A forced clear runs on from the gimmick into its transfer.
 */
#include "game/race/gimmick/BaseGimmick.h"

#include "engine/core/Prefab.h"
#include "game/base/constants/ResourcesData.h"
#include "game/race/common/RaceResources.h"
#include "game/race/gimmick/AdsFlag.h"
#include "game/race/gimmick/BaseAfterGimmick.h"
#include "game/race/gimmick/OwnerMaterial.h"

using game::race::RaceResources;
using game::race::TemplateKind;

// Without a StartTransform the gimmick's own z is the entry. An entry at z 40 with Depth 12 puts
// the centre at 46.
void BaseGimmick::Init(int charaId) {
    CharacterID = charaId;
    StartPosZ = StartTransform ? StartTransform->position().z : transform().position().z;
    CenterPosZ = StartPosZ + Depth / 2.0f;
}

void BaseGimmick::SetMaterial() {
    game::race::ApplyOwnerMaterial(_renderers, CharacterID);
}

void BaseGimmick::OnForcedClear() {
    if (EndTransform) EndTransform->gameObject().setActive(false);
    if (AfterGimmick) AfterGimmick->OnForcedClear();
}

// IsAdsFlag is raised before the template is tried, so it stays true when no flag could be built;
// _adsFlag is then left as it was.
void BaseGimmick::CreateAdsFlag() {
    IsAdsFlag = true;
    auto prefab =
        RaceResources::LoadTemplate(TemplateKind::Prefab, std::string(ResourcesData::PrefabPath) + "AdsFlag");
    const engine::Vec3 at = (EndTransform ? EndTransform->position() : transform().position()) +
                            engine::Vec3(0.0f, -1.0f, -0.15f);
    auto flag = engine::instantiate(prefab, at, engine::kQuatIdentity);
    if (!flag) return;
    flag->transform().setParent(transform().ref(), true);
    if (auto component = flag->getComponent<AdsFlag>()) component->Init(CharacterID);
    _adsFlag = flag;
}

void BaseGimmick::HideAdsFlag() {
    if (_adsFlag) _adsFlag->setActive(false);
}
