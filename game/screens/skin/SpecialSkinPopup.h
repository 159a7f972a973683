#pragma once
// The purchase popup of a locked special skin: the skin's model filmed into a render texture, its
// coin price, and a buy button (interactable when the player has the price) that pays once,
// grants through the caller's action and, when the model can animate, plays "Joy" and closes.
// Nothing in the game opens it: only normal skins are listed.
//
// The render texture lives from Init until the popup goes, whether it is hidden or destroyed
// with its scene. Parts: RenderTextureCamera (its Camera), RawImage, CoinText, GetCoinBtn.
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/data/master/character/SkinDTO.h"
#include "game/framework/popup/BasePopup.h"

class SpecialSkinPopup : public BasePopup {
public:
    static constexpr int RenderTextureSize = 1024;
    static constexpr int RenderTextureDepth = 24;

    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Button> _getCoinBtn;
    engine::Ref<engine::Camera> _renderTextureCamera;
    engine::Ref<engine::RawImage> _rawImage;
    std::shared_ptr<engine::RenderTexture> _renderTexture;

    void Init(const SkinDTO& skin, std::function<void(const SkinDTO&)> onClick);
    void CreateRenderTexture();
    void ReleaseRenderTexture();

protected:
    void awake() override;
    void onDestroy() override;

private:
    void OnBuy();

    SkinDTO _skin;
    std::function<void(const SkinDTO&)> _onClick;
    engine::Ref<engine::GameObject> _model;
    engine::Ref<BaseAnimator> _modelAnimator;
    bool _isBought = false;
};
