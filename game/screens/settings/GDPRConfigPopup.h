#pragma once
// The data-sharing popup: the sharing switch, the partners' pages, and a data-deletion mail while
// sharing is off. Its yes button shows only while sharing is on, so leaving it means allowing it.
#include "engine/ui/widgets/Toggle.h"
#include "game/framework/popup/BasePopup.h"

class GDPRConfigPopup : public BasePopup {
public:
    static constexpr double InputInterval = 0.5;

    engine::Ref<engine::Button> _deleteAllMyDataBtn;
    engine::Ref<engine::GameObject> _disableImageObject;
    engine::Ref<engine::Text> _deleteAllMyDataBtnText;
    engine::Ref<engine::Toggle> _shareMyDataToggle;
    engine::Ref<engine::Transform> _scrollViewContent;

    void Bind() override;
    void OnShareMyDataToggleValueChanged(bool isOn);
    void OnClickDeleteAllMyData();
    void SetPartnerLinkList();

protected:
    void awake() override;
};
