#pragma once
// A thumbnail cell of the skin list: the skin's sprite from "Sprites/Skin", its outline in the
// colour of its kind, the equipped mark, and for a locked skin a black silhouette that ignores
// taps (a locked item skin also shows a question mark; a locked special skin opens its purchase
// popup instead). Its parts are found by name when it wakes: Thumb, OutLine, Select, Quetion; the
// tap is the root's button.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "game/data/master/character/SkinDTO.h"

class SkinCell : public engine::Component {
public:
    engine::Ref<engine::Image> _skinImage;
    engine::Ref<engine::Button> _skinBtn;
    engine::Ref<engine::GameObject> _selectImage;
    engine::Ref<engine::Image> _outLine;
    engine::Ref<engine::GameObject> _quetion;
    SkinDTO _skin;
    std::function<void(const SkinDTO&)> _onClick;

    void Init(const SkinDTO& skin, std::function<void(const SkinDTO&)> onClick);
    void Reset();
    void SetNormal(bool isUnlock);
    void SetSpecial(bool isUnlock);
    void SetItem(bool isUnlock);

protected:
    void awake() override;

private:
    void SetOutline(std::string_view colorWord);
    void CallOnClick();
};
