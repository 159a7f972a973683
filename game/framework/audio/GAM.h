#pragma once
// The audio manager's accessor for code that must have one: when no audio manager is loaded it
// instantiates the template "Prefabs/QF/QFAudioManager" from the resource root (not from
// "BuildIn") and looks again. The result is empty only when that template is missing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/audio/QFAudioManager.h"

class GAM : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/QF/QFAudioManager";

    static engine::Ref<QFAudioManager> I();
};
