#pragma once
// The name label above a runner (a world-space canvas). Under the A/B flag for names it shows the
// runner's name and, once the race has started, turns to the main camera after every frame;
// without the flag it keeps the template's text.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"

namespace engine {
class Text;
}

class NameCanvas : public engine::Component {
public:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Transform> _camTrn;

    void Init(const std::string& charaName);
    void SetPlayerName(const std::string& charaName);

private:
    engine::Disposable _faceCamera;
};
