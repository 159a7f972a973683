/*
 * Fills a debug list with rows and wires their taps. Each adder has AddRow instantiate a template
 * under the scroll content, then subscribes to the row's own buttons and ties the subscription to
 * that row. A tap that is accepted runs the caller's callback and closes the whole list, so a list
 * serves one choice. A row that lacks a needed part is left without a subscription.
 */
#include "game/debugmenu/list/DebugListView.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/base/constants/ResourcesData.h"
#include "game/base/resource/QFResource.h"
#include "game/debugmenu/list/DebugChangeValueItem.h"
#include "game/debugmenu/list/DebugInputFIeldItem.h"
#include "game/debugmenu/list/DebugItem.h"
#include "game/debugmenu/list/DebugToggleItem.h"

namespace DebugMenu {
namespace {

// Surrounding blanks and a leading '+' are allowed; anything else, or a number past the 32-bit
// range, is no number.
std::optional<int> ReadWholeNumber(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus, so "+5" is cut to "5". "+-5" keeps its plus and fails,
    // as does a lone "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The end check refuses trailing text: "12a" parses as 12 but stops at the "a". 2147483648
    // fails through ec.
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return value;
}

void Run(const std::function<void()>& fn) {
    if (fn) fn();
}

}  // namespace

void DebugListView::start() {
    if (!_closeBtn) return;
    _closeBtn->onClick().subscribe([this](engine::Unit) { Close(); }).addTo(*this);
}

void DebugListView::Close() {
    engine::destroy(gameObject().ref());
}

template <class T>
engine::Ref<T> DebugListView::AddRow(std::string_view templateName, const std::string& title) {
    // An empty reference comes back when there is no content node, or below when the prefab gives
    // no object or lacks a T; callers must test it.
    if (!_scroll || !_scroll->content) return {};
    std::string path(ResourcesData::Debug);
    path += '/';
    path += templateName;
    auto go = engine::instantiate(QFResource::LoadPrefab(path), _scroll->content->transform().ref());
    auto row = go ? go->getComponent<T>() : engine::Ref<T>();
    if (row) row->SetTitle(title);
    return row;
}

void DebugListView::AddMenu(const std::string& title, Action calback) {
    auto row = AddRow<DebugItem>(ItemTemplate, title);
    if (!row || !row->_btn) return;
    row->_btn->onClick()
        .subscribe([this, calback = std::move(calback)](engine::Unit) {
            // Closes before the callback, the reverse of AddItem, so a list opened by the callback
            // comes after this one's close.
            Close();
            Run(calback);
        })
        .addTo(*row);
}

engine::Ref<DebugItem> DebugListView::AddItem(const std::string& title, Action calback) {
    auto row = AddRow<DebugItem>(ItemTemplate, title);
    if (!row || !row->_btn) return row;
    row->_btn->onClick()
        .subscribe([this, calback = std::move(calback)](engine::Unit) {
            // The callback runs while the list has not yet been told to close.
            Run(calback);
            Close();
        })
        .addTo(*row);
    return row;
}

engine::Ref<DebugToggleItem> DebugListView::AddItem(const std::string& title, BoolAction calback, bool isOn) {
    auto row = AddRow<DebugToggleItem>(ToggleItemTemplate, title);
    if (!row || !row->_btn || !row->_toggle) return row;
    // Shows the starting state without reporting it as a change.
    row->_toggle->setIsOnWithoutNotify(isOn);
    auto toggle = row->_toggle;
    row->_btn->onClick()
        .subscribe([this, toggle, calback = std::move(calback)](engine::Unit) {
            // The reference is tested at tap time, since the switch may be gone by then.
            if (!toggle) return;
            toggle->setIsOn(!toggle->isOn());
            // Passes the state after the flip: a row added with isOn false reports true when
            // tapped.
            if (calback) calback(toggle->isOn());
            Close();
        })
        .addTo(*row);
    return row;
}

engine::Ref<DebugInputFIeldItem> DebugListView::AddItem(const std::string& title, IntAction callback) {
    auto row = AddRow<DebugInputFIeldItem>(InputFieldItemTemplate, title);
    if (!row || !row->_btn || !row->_input) return row;
    auto input = row->_input;
    row->_btn->onClick()
        .subscribe([this, input, callback = std::move(callback)](engine::Unit) {
            // Empty or unreadable input leaves the list open and the callback uncalled, so the
            // number can be corrected and sent again.
            if (!input || input->text().empty()) return;
            const std::optional<int> number = ReadWholeNumber(input->text());
            if (!number) return;
            if (callback) callback(*number);
            Close();
        })
        .addTo(*row);
    return row;
}

engine::Ref<DebugChangeValueItem> DebugListView::AddItem(const std::string& title, BoolAction callback) {
    auto row = AddRow<DebugChangeValueItem>(ChangeValueItemTemplate, title);
    if (!row || !row->_plus || !row->_minus) return row;
    // Both buttons get a copy of this step: plus passes true, minus false, and either one closes
    // the list, so each opening allows a single step.
    auto step = [this, callback](bool plus) {
        if (callback) callback(plus);
        Close();
    };
    row->_plus->onClick().subscribe([step](engine::Unit) { step(true); }).addTo(*row);
    row->_minus->onClick().subscribe([step](engine::Unit) { step(false); }).addTo(*row);
    return row;
}

}  // namespace DebugMenu
