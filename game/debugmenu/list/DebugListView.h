#pragma once
// One list of the debug menu: rows stacked in a scroll area and a close button. Every row closes
// the list when it is used, and its subscriptions end with it.
//
// The row kinds take their actions as these std::function types; pass them typed, since a lambda
// alone would fit more than one of the overloads.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

namespace DebugMenu {

class DebugItem;
class DebugToggleItem;
class DebugInputFIeldItem;
class DebugChangeValueItem;

class DebugListView : public engine::Component {
public:
    using Action = std::function<void()>;
    using BoolAction = std::function<void(bool)>;
    using IntAction = std::function<void(int)>;

    static constexpr std::string_view ItemTemplate = "DebugItem";
    static constexpr std::string_view ToggleItemTemplate = "DebugToggleItem";
    static constexpr std::string_view InputFieldItemTemplate = "DebugInputFIeldItem";
    static constexpr std::string_view ChangeValueItemTemplate = "DebugChangeValueItem";

    engine::Ref<engine::ScrollView> _scroll;
    engine::Ref<engine::Button> _closeBtn;

    // A row that opens something else: the list goes first, then calback runs.
    void AddMenu(const std::string& title, Action calback);
    // A button row: calback, then the list goes.
    engine::Ref<DebugItem> AddItem(const std::string& title, Action calback);
    // A switch row starting at isOn: the button flips it, calback gets the new value, the list goes.
    engine::Ref<DebugToggleItem> AddItem(const std::string& title, BoolAction calback, bool isOn);
    // A whole-number row: the button hands the field's number to callback and the list goes. While
    // the field is empty, or holds anything but a whole number in the 32-bit range, the button does
    // nothing and the list stays.
    engine::Ref<DebugInputFIeldItem> AddItem(const std::string& title, IntAction callback);
    // A plus/minus row: plus gives callback(true), minus callback(false), then the list goes.
    engine::Ref<DebugChangeValueItem> AddItem(const std::string& title, BoolAction callback);

    void Close();

protected:
    void start() override;

private:
    template <class T>
    engine::Ref<T> AddRow(std::string_view templateName, const std::string& title);
};

}  // namespace DebugMenu
