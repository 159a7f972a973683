#pragma once
// The privacy screens' texts: privacy parameters by keyword, empty when missing.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/text/Text.h"

class PrivacyTexts {
public:
    static std::string Get(std::string_view key);
    // Sets the label to the parameter's text; nothing without a label.
    static void Apply(const engine::Ref<engine::Text>& label, std::string_view key);
};
