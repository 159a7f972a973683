#pragma once
// One key of the treasure popup: its "OnKey" image shows while the key is still there.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class KeyCell : public engine::Component {
public:
    engine::Ref<engine::GameObject> _onKey;

    void ShowOnKey();
    void HideOnKey();
    bool IsOn() const { return _onKey && _onKey->activeSelf(); }

protected:
    void awake() override;
};
