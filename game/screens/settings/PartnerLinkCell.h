#pragma once
// One partner of the data-sharing popup: a button labelled with its name that opens its page.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"

class PartnerLinkCell : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/Popup/GDPR/PartnerLinkCell";
    static constexpr double InputInterval = 0.5;

    engine::Ref<engine::Button> _linkBtn;
    engine::Ref<engine::Text> _btnText;
    engine::Ref<engine::Text> _url;

    void Init(const std::string& title, const std::string& url);
    void OnClickLink();

protected:
    void awake() override;
};
