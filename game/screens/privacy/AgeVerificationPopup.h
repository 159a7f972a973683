#pragma once
// Asks for the player's age; its close button confirms and is usable only while a valid age is
// stored. Text that is not a whole number in the int range counts as no valid age.
#include <optional>
#include <string_view>

#include "engine/ui/widgets/InputField.h"
#include "game/framework/popup/BasePopup.h"

class AgeVerificationPopup : public BasePopup {
public:
    static constexpr std::string_view ClassName = "AgeVerificationPopup";

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _desc;
    engine::Ref<engine::Text> _warning;
    engine::Ref<engine::Text> _closeBtnText;
    engine::Ref<engine::InputField> _inputField;

    void Init() override;
    void SetAge(std::string_view text);

    // The field's text as an age: empty is 0; nothing for text that is not a whole number.
    static std::optional<int> ParseAge(std::string_view text);

protected:
    void awake() override;
    void SetEvent() override;

private:
    void ShowResult(bool valid, bool warn);
};
