#pragma once
// The home panel over the "InGame" scene before a race: "Level n", the player's name field, the
// Start and boost-start buttons, the settings and skin buttons, and the two objects of the race
// it owns, the stage text and the return-home button (they stay when the panel hides).
//
// One start: Start and the boost are one start. The first that starts the race (a Start tap,
// whether or not its interstitial shows, or a completed boost ad) turns every button of the panel
// off; a boost ad that completes once the race has begun gives no boost. While the boost's ad is
// on its way the other buttons take no tap. The return-home button takes taps only while the
// race is Playing. A typed name is kept to NameLimit characters.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "game/data/master/stage/StageOrderDTO.h"

class HomeRewardBtn;

class HomePanel : public engine::Component {
public:
    static constexpr int NameLimit = 16;

    // Set by the scene.
    engine::Ref<engine::Button> _startBtn;
    engine::Ref<engine::Button> _settingBtn;
    engine::Ref<engine::Button> _skinBtn;
    engine::Ref<HomeRewardBtn> _rewardBtn;
    engine::Ref<engine::Text> _stageLevelText;
    engine::Ref<engine::Text> _inputFieldNameText;
    engine::Ref<engine::InputField> _nameInputField;
    engine::Ref<engine::GameObject> _notiIcon;
    engine::Ref<engine::GameObject> _inGameStageTextObj;
    engine::Ref<engine::Text> _inGameStageText;
    engine::Ref<engine::Button> _homeReturnBtn;

    bool _isShowStartAds = false;
    bool _isShowStartAdsOnHome = false;
    bool _isHomeReturn = false;

    void Init(const StageOrderDTO& order);
    void Bind();
    void SetEvents();
    void OnClickStartButton();
    void ShowInGameStageText();
    void ShowHomeReturnBtn();

    // A start (or the boost's) has been committed; the panel's buttons are off.
    bool IsStarted() const { return _started; }

private:
    bool CanTap() const;
    void StartAction();
    void BoostStart();
    void OnClickSkinButton();
    void OnClickHomeReturn();

    bool _started = false;
    bool _returning = false;
};
