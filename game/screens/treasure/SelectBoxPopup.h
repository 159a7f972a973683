#pragma once
// The treasure boxes: nine boxes opened with three keys. The amounts are the box_coin rows,
// shuffled; with a skin one box holds the skin instead (its model filmed into the popup's render
// texture). Each opened box costs a key; with none left the boxes lock and the retry and close
// buttons fade in. The retry refills three keys after a rewarded ad, twice at most. The opening
// flow binds CloseBtn.
//
// Init refuses a box_coin table too short to fill every box (nine rows, eight with a skin): it
// logs, closes the popup and returns false.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "game/data/master/character/SkinDTO.h"
#include "game/screens/common/RewardedRequest.h"
#include "game/screens/reward/SkinPreviewPopup.h"
#include "game/screens/treasure/BoxCell.h"
#include "game/screens/treasure/KeyCell.h"

class SelectBoxPopup : public SkinPreviewPopup {
public:
    static constexpr int KeyCount = 3;
    static constexpr int MaxRetry = 2;
    static constexpr double FadeSeconds = 0.3;

    engine::Ref<engine::GameObject> _coinImage;
    std::vector<engine::Ref<BoxCell>> _boxCells;
    std::vector<engine::Ref<KeyCell>> _keyCells;
    engine::Ref<engine::Button> _retryKeyBtn;
    engine::Ref<engine::CanvasGroup> _btnGroup;
    engine::Ref<engine::Button> CloseBtn;
    int _keyCount = KeyCount;
    int _retryCount = 0;
    int _boxCount = 9;

    using BasePopup::Init;
    bool Init(const std::optional<SkinDTO>& skin);
    void GenerateSkin(const SkinDTO& skin);
    void DecreaseKey();
    void ResetKey();
    void SetAllBoxCellInteractable(bool enable);

    bool IsRetryPending() const { return _retryAd.Pending(); }
    engine::Ref<engine::GameObject> SkinModel() const { return _skinModel; }

protected:
    void awake() override;

private:
    void FadeButtons(float to, bool deactivateAfter);

    game::screens::RewardedRequest _retryAd;
    engine::tw::Tween _fade;
    engine::Ref<engine::GameObject> _skinModel;
};
