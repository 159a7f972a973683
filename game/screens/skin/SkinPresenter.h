#pragma once
// The skin screen's presenter: opens the screen on the equipped skin, and from then on every skin
// the model is told (a tapped cell, an unlock paid by a rewarded ad, a purchase with coins) is
// granted, and a normal one previewed, equipped and shown with its page, in that one place.
//
// - A purchase tap pays the price once and grants the next skin once, however fast taps come.
// - An unlock tap freezes the game and asks for a rewarded ad; while it is on its way further
//   unlock taps start nothing. Its end (reward or not) resets the home ad timers and unfreezes;
//   only a reward unlocks. An ad that ends after the screen is gone changes nothing.
// - An equipped skin that the master table does not have opens the screen on the default skin
//   ("default_skin_id", else the first normal skin), which is then equipped.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/master/character/SkinDTO.h"
#include "game/screens/common/RewardedRequest.h"
#include "game/screens/skin/SkinSceneModel.h"
#include "game/screens/skin/SkinView.h"

class SkinPresenter : public engine::Component {
public:
    engine::Ref<SkinView> _view;  // set by the scene
    std::unique_ptr<SkinSceneModel> _model;

    void Bind();
    void ChangeSkin(const SkinDTO& skin);
    void SetEvents();

    bool IsUnlockAdPending() const { return _unlockAd.Pending(); }

protected:
    // The screen opens as its presenter is made.
    void awake() override;

private:
    // The skin to open on: the equipped one, else the fall-back; none without any skin row.
    static std::optional<SkinDTO> EntrySkin();
    void OnUnlock();
    void OnPurchase();
    void OnBack();
    void ReturnFromAd();

    game::screens::RewardedRequest _unlockAd;
};
