#include "game/race/view/NameCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "engine/ui/text/Text.h"
#include "game/services/config/ABTestService.h"
#include "game/services/manager/Service.h"

namespace {
bool ShowNames() {
    auto ab = Service::ABTest();
    return ab && ab->IsDisplayCharaName();
}
}  // namespace

void NameCanvas::Init(const std::string& charaName) {
    if (!ShowNames()) return;
    if (_nameText) _nameText->setText(charaName);
    auto camera = engine::Camera::main();
    if (!camera) return;
    _camTrn = camera->transform().ref();
    // Parallel to the screen rather than aimed at the camera's point: a label off to the side
    // then stays level instead of leaning with the perspective.
    _faceCamera = engine::rx::everyLateUpdate().subscribe([this](int64_t) {
        if (_camTrn) transform().setRotation(_camTrn->rotation());
    });
}

void NameCanvas::SetPlayerName(const std::string& charaName) {
    if (ShowNames() && _nameText) _nameText->setText(charaName);
}
