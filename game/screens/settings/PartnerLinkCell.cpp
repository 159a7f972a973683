/*
 * Fills a partner row with a title and an address and opens that address on a tap. The address is
 * kept only in the row's text part, which Init writes and the tap handler reads back.
 */
#include "game/screens/settings/PartnerLinkCell.h"

#include "engine/core/GameObject.h"
#include "platform/url/Url.h"

namespace {

// Finds a child by path and returns its component, or an empty reference if there is no such
// child. A slash steps down a level, as in "LinkBtn/BtnText".
template <class T>
engine::Ref<T> Part(engine::Transform& t, std::string_view path) {
    auto found = t.find(path);
    return found ? found->gameObject().getComponent<T>() : engine::Ref<T>();
}

}  // namespace

void PartnerLinkCell::awake() {
    if (!_linkBtn) _linkBtn = Part<engine::Button>(transform(), "LinkBtn");
    if (!_btnText) _btnText = Part<engine::Text>(transform(), "LinkBtn/BtnText");
    if (!_url) _url = Part<engine::Text>(transform(), "Url");
    if (!_linkBtn) return;
    _linkBtn->onClick()
        .throttleFirst(InputInterval)
        .subscribe([this](engine::Unit) { OnClickLink(); })
        .addTo(lifetime());
}

void PartnerLinkCell::Init(const std::string& title, const std::string& url) {
    if (_btnText) _btnText->setText(title);
    if (_url) _url->setText(url);
}

void PartnerLinkCell::OnClickLink() {
    // Opens whatever the text part holds at the moment of the tap, so changing that text also
    // changes the target.
    if (_url) platform::Url::open(_url->text());
}
