#pragma once
// The panel after a clear: the stage's coins (times the goal's BonusRate), and the bonus
// roulette, a half circle of segments under an arrow that swings at 180 degrees a second. The
// reward button stops the arrow and offers a rewarded ad; after it the coins times the segment's
// multiplier are paid and the panel leaves by itself 2 s later. Next pays the plain coins (unless
// the roulette paid) and leaves.
//
// The coins are paid once, whichever way the player leaves. While the roulette's ad is on its way
// no other button takes a tap; a failed or closed ad leaves the reward button usable with the same
// multiplier. An ad that answers after the panel is gone changes nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/data/master/stage/StageOrderDTO.h"
#include "game/screens/common/NextActions.h"
#include "game/screens/common/RewardedRequest.h"
#include "game/screens/result/ArrowRateValue.h"

class ClearPanel : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Button> _rewardBtn;
    engine::Ref<engine::Button> _nextBtn;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Text> _getCoinText;
    std::shared_ptr<engine::Prefab> _rateCellObj;
    std::shared_ptr<engine::Prefab> _textMagnificationObj;
    engine::Ref<engine::GameObject> _rouletteObj;
    engine::Ref<engine::Transform> _cellParentTrn;
    engine::Ref<engine::Transform> _bonusRouletteParentTrn;
    engine::Ref<engine::Transform> _arrowTrn;
    std::vector<ArrowRateValue> _magnifyRateList;
    std::vector<engine::Vec4> _colorList = {{158 / 255.0f, 85 / 255.0f, 233 / 255.0f, 1.0f},
                                            {0 / 255.0f, 193 / 255.0f, 234 / 255.0f, 1.0f},
                                            {215 / 255.0f, 33 / 255.0f, 33 / 255.0f, 1.0f},
                                            {166 / 255.0f, 234 / 255.0f, 0 / 255.0f, 1.0f},
                                            {158 / 255.0f, 85 / 255.0f, 233 / 255.0f, 1.0f}};

    int _coinCount = 0;
    bool _isRewarded = false;
    engine::Disposable _autoNextStream;
    // Run once, when the player leaves the panel.
    game::screens::NextActions NextAction;
    int _bonusRatePrevIndex = -1;
    int _bonusRateIndex = 0;
    bool _activeArrowMove = true;
    float _arrowRate = 90.0f;

    void Init(const StageOrderDTO& order);
    void SetUpRoulette();
    void UpdateBonusRate();
    void UpdateArrowIcon();
    int DetermineBonusRate();
    void DisableRewardBtn();

    // The arrow's angle folded into 0..180 (0 the right end, 180 the left end) and the share of
    // the half circle under it, 0 at the left end and 100 at the right.
    static float PingPong(float arrowRate);
    static float ShareUnderArrow(float arrowRate);
    // The first segment whose running share reaches `pct`; 0 when none does.
    static int SegmentAt(const std::vector<ArrowRateValue>& segments, float pct);

    // What this panel paid the player.
    int PaidCoins() const { return _paidCoins; }
    bool IsRewardPending() const { return _reward.Pending(); }
    bool HasLeft() const { return NextAction.Fired(); }

private:
    void OnTapReward();
    void OnTapNext();
    void StopRewardBtn();
    void Pay(int coins);
    int MultiplierAt(int index) const;

    engine::Disposable _arrowStream;
    game::screens::RewardedRequest _reward;
    bool _rewardDisabled = false;
    bool _afterAd = false;
    int _paidCoins = 0;
};
