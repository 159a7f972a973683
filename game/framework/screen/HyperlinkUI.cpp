/*
 * Looks up the link under a click in this object's text and opens it if Url::isAllowed accepts it.
 */
#include "game/framework/screen/HyperlinkUI.h"

#include "engine/core/Log.h"
#include "engine/ui/text/Text.h"
#include "platform/url/Url.h"

void HyperlinkUI::onPointerClick(const engine::PointerEvent& e) {
    auto text = getComponent<engine::Text>();
    if (!text) return;
    const auto link = text->linkAt(e.position);
    // A click on plain text between links ends here.
    if (!link) return;
    if (!platform::Url::isAllowed(*link)) {
        // The message leaves out the refused address.
        engine::log::warn("HyperlinkUI: refused to open a link that is not http, https or mailto");
        return;
    }
    platform::Url::open(*link);
}
