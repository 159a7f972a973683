/*
 * Places the offered skin's model under this popup once the render texture has been created, and
 * runs the caller's callback after a fixed wait.
 */
#include "game/screens/treasure/ItemPopup.h"

#include "engine/task/Waits.h"
#include "game/base/constants/ResourcesData.h"

void ItemPopup::awake() {
    SkinPreviewPopup::awake();
    GetBtn = FindPart<engine::Button>("GetBtn");
    CloseBtn = FindPart<engine::Button>("CloseBtn");
}

void ItemPopup::Init(const SkinDTO& skin) {
    BasePopup::Init();
    CreateRenderTexture();
    _skinModel = SkinPreview::PlaceModel(ResourcesData::SkinPath, skin.Name, gameObject().transform(),
                                         {0.0f, 0.0f, 0.0f}, {10.0f, 210.0f, 0.0f});
}

engine::Task<void> ItemPopup::ShowAnimation(std::function<void()> callBack) {
    // Tested again after the wait: if the popup is gone by then, callBack is not run.
    auto self = engine::ref(*this);
    co_await engine::task::delay(ShowAnimationSeconds);
    if (self && callBack) callBack();
}
