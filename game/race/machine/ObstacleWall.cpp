/*
 * Listens for the machine's trigger and breaks the wall on the first touch, with one flag guarding
 * against repeats.
 */
#include "game/race/machine/ObstacleWall.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/machine/MachineSound.h"

void ObstacleWall::start() {
    if (_effect) _effect->setActive(false);
    _boxCollider = gameObject().getComponent<engine::BoxCollider>();
    // Without a collider no touch is heard, but a direct call of Destruction() still breaks the
    // wall.
    if (!_boxCollider) return;
    // The subscription is tied to this component because the handler captures it.
    _boxCollider->onTriggerEnter()
        .subscribe([this](const engine::Contact& c) {
            if (c.otherCompareTag(MachineryTag)) Destruction();
        })
        .addTo(*this);
}

void ObstacleWall::Destruction() {
    // A second touch or call stops here, before the effect and sound could replay.
    if (_isCollisionEnter) return;
    if (_mesh) _mesh->setEnabled(false);
    if (_obj) _obj->setActive(false);
    if (_effect) _effect->setActive(true);
    if (_boxCollider) _boxCollider->setEnabled(false);
    if (IsPlayer) {
        if (_gimmickType == ::GimmickType::Mowing) game::race::PlayMachineCue("hyu");
        if (_gimmickType == ::GimmickType::Drill) game::race::PlayMachineCue("drill");
    }
    _isCollisionEnter = true;
}
