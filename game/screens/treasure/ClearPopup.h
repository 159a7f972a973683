#pragma once
// The older clear popup (no catalogue entry, template at PathInResources): the stage's coins,
// a rewarded ad for a drawn multiplier, and Next, which pays, may show an interstitial and loads
// "InGame". Next and the reward pay once; while the reward's ad is pending Next takes no tap.
//
// Past the stage-order table the interstitial comes every "show_interval_ads_over_preparation_stage"
// orders (StageService.OverPreparationCount); an interval of 0 or less shows none.
#include "engine/core/Ref.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/content/popup/CatalogTemplates.h"
#include "game/data/master/stage/StageOrderDTO.h"
#include "game/framework/popup/BasePopup.h"
#include "game/screens/common/RewardedRequest.h"

class ClearPopup : public BasePopup {
public:
    static constexpr const char* PathInResources = game::content::CatalogTemplates::ClearPopupPath;

    engine::Ref<engine::Button> _nextBtn;
    engine::Ref<engine::Button> _rewardBtn;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Text> _rewardMultText;

    using BasePopup::Init;
    void Init(const StageOrderDTO& order);

    int CoinsToGive() const { return _coins; }
    int Multiplier() const { return _mult; }
    bool ShowsInterstitial() const { return _showInterstitial; }

protected:
    void awake() override;

private:
    void OnReward();
    void OnNext();

    int _coins = 0;
    int _mult = 1;
    bool _showInterstitial = false;
    bool _left = false;
    game::screens::RewardedRequest _rewardAd;
};
