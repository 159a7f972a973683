#pragma once
// Points the race's virtual cameras: the playing camera follows and looks at the player (with the
// follow and aim offsets read once from the parameters), the goal camera takes over at a plain
// goal, and the short-cut portal's camera is placed and switched by the portal. Which camera is
// live is the camera rig's business: the highest priority among the enabled ones.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/QFSingletonComponent.h"

namespace engine {
class VirtualCamera;
}

class CameraManager : public QFSingletonComponent<CameraManager> {
public:
    engine::Ref<engine::VirtualCamera> _playingCam;
    engine::Ref<engine::VirtualCamera> _goalCam;
    engine::Ref<engine::VirtualCamera> _normalGoalGimmickCam;
    engine::Ref<engine::VirtualCamera> _portalCamera;
    bool _isSet = false;
    float _followX = 0, _followY = 0, _followZ = 0;
    float _aimX = 0, _aimY = 0, _aimZ = 0;

    void SetPlayingCam(engine::Ref<engine::Transform> target);
    void SetPlayingLookAt(engine::Ref<engine::Transform> target);
    void SetPlayingFollow(engine::Ref<engine::Transform> target);
    void SetmPlayingDamping(float x, float y, float z);
    engine::Ref<engine::Transform> GetPlayingCamTransform() const;
    void SetGoalCam(engine::Ref<engine::Transform> target);
    void SetupPortalCamera(engine::Vec3 position, engine::Quat rotation);
    void ShowPortalCamera();
    void HidePortalCamera();
    void SetNormalGoalGimmickCam(engine::Ref<engine::Transform> target);
    void SetCircusCam(engine::Ref<engine::Transform> target) { (void)target; }
};
