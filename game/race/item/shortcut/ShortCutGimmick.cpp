/*
 * Gives the positions a runner walks between at a portal, falling back to the component's own
 * position for an unset point, and passes the portal camera's calls on to the camera manager.
 */
#include "game/race/item/shortcut/ShortCutGimmick.h"

#include "engine/core/GameObject.h"
#include "game/race/manager/CameraManager.h"

engine::Vec3 ShortCutGimmick::DoorwayPointPosition() const {
    return _doorwayPoint ? _doorwayPoint->position() : transform().position();
}

engine::Vec3 ShortCutGimmick::PortalPointPosition() const {
    return _portalPoint ? _portalPoint->position() : transform().position();
}

void ShortCutGimmick::Show() {
    gameObject().setActive(true);
}
void ShortCutGimmick::Hide() {
    gameObject().setActive(false);
}

void ShortCutGimmick::SetCamera() {
    auto camera = CameraManager::I();
    // Without a camera point the camera keeps its earlier setup, though ShowCamera still asks for
    // it.
    if (!camera || !_cameraPoint) return;
    camera->SetupPortalCamera(_cameraPoint->position(), _cameraPoint->rotation());
}

void ShortCutGimmick::ShowCamera() {
    if (auto camera = CameraManager::I()) camera->ShowPortalCamera();
}

void ShortCutGimmick::HideCamera() {
    if (auto camera = CameraManager::I()) camera->HidePortalCamera();
}
