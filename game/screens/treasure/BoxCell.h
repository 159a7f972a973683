#pragma once
// One box of the treasure popup: it wobbles after a random wait until opened; a click opens it
// once, pays its coins (or grants and equips the skin when it is the skin box) and runs the
// popup's action. A second click on an opened box does nothing.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/task/Task.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/data/master/character/SkinDTO.h"
#include "game/framework/popup/BaseAnimator.h"

class BoxCell : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* WaitStateName = "BoxWait@Roop";
    static constexpr const char* OpenStateName = "BoxOpen";

    engine::Ref<BaseAnimator> _animator;
    engine::Ref<engine::Button> _btn;
    bool _isClick = false;
    engine::Ref<engine::Text> _coin;
    engine::Ref<engine::GameObject> _skinItem;
    engine::Ref<engine::GameObject> _coinItem;
    engine::Ref<engine::RawImage> _skinImage;

    // The skin box is told by `isSkinBox`, never by its amount: a box_coin row of 0 coins is a
    // coin box like any other.
    void Init(int coin, Action onClick, const std::optional<SkinDTO>& skin, bool isSkinBox);
    void SetInteractableBtn(bool enable);
    void SetSkin(std::shared_ptr<engine::RenderTexture> texture);

    bool IsSkinBox() const { return _isSkinBox; }
    int Coin() const { return _coinAmount; }

private:
    void FindParts();
    void OnClick();
    engine::Task<void> PlayBoxWaitAnimation();

    int _coinAmount = 0;
    bool _isSkinBox = false;
    std::optional<SkinDTO> _skin;
    Action _onClick;
    bool _bound = false;
};
