/*
 * Gives the race's virtual cameras their targets, offsets and poses. The playing camera keeps
 * offsets cached on its first set-up, while the two goal cameras read theirs on each call and are
 * enabled at the same time. The portal camera is placed and switched in separate calls. A camera
 * that is not assigned turns its calls into no-ops.
 */
#include "game/race/manager/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "game/base/constants/ParamKey.h"
#include "game/race/common/RaceParam.h"

using game::race::RaceParam;

namespace {
// Shared by the two goal cameras: one target serves for both following and looking, and the
// offsets are read by parameter key. Enabling comes last, so the camera goes live with its new
// target and offsets already set.
void Aim(engine::VirtualCamera& cam, engine::Ref<engine::Transform> target, std::string_view fx,
         std::string_view fy, std::string_view fz, std::string_view ax, std::string_view ay,
         std::string_view az) {
    cam.follow = target;
    cam.lookAt = target;
    cam.followOffset = {RaceParam::Get(fx), RaceParam::Get(fy), RaceParam::Get(fz)};
    cam.aimOffset = {RaceParam::Get(ax), RaceParam::Get(ay), RaceParam::Get(az)};
    cam.setEnabled(true);
}
}  // namespace

void CameraManager::SetPlayingCam(engine::Ref<engine::Transform> target) {
    if (!_playingCam) return;
    // The parameters are read on the first call with a camera present; later calls change the
    // target and reapply the cached offsets. A changed parameter therefore has no effect until
    // _isSet is cleared.
    if (!_isSet) {
        _followX = RaceParam::Get(ParamKey::cam_follow_offset_x);
        _followY = RaceParam::Get(ParamKey::cam_follow_offset_y);
        _followZ = RaceParam::Get(ParamKey::cam_follow_offset_z);
        _aimX = RaceParam::Get(ParamKey::cam_aim_offset_x);
        _aimY = RaceParam::Get(ParamKey::cam_aim_offset_y);
        _aimZ = RaceParam::Get(ParamKey::cam_aim_offset_z);
        _isSet = true;
    }
    _playingCam->follow = target;
    _playingCam->lookAt = target;
    _playingCam->followOffset = {_followX, _followY, _followZ};
    _playingCam->aimOffset = {_aimX, _aimY, _aimZ};
}

// Changes the aim alone, so the camera can look at one transform while still following another.
// SetPlayingFollow is the counterpart, and SetPlayingCam puts both back on one target.
void CameraManager::SetPlayingLookAt(engine::Ref<engine::Transform> target) {
    if (_playingCam) _playingCam->lookAt = target;
}

void CameraManager::SetPlayingFollow(engine::Ref<engine::Transform> target) {
    if (_playingCam) _playingCam->follow = target;
}

void CameraManager::SetmPlayingDamping(float x, float y, float z) {
    if (_playingCam) _playingCam->damping = {x, y, z};
}

// Returns an empty Ref without a playing camera, so callers have to test it.
engine::Ref<engine::Transform> CameraManager::GetPlayingCamTransform() const {
    return _playingCam ? _playingCam->transform().ref() : engine::Ref<engine::Transform>();
}

void CameraManager::SetGoalCam(engine::Ref<engine::Transform> target) {
    if (!_goalCam) return;
    Aim(*_goalCam, target, ParamKey::goal_cam_follow_offset_x, ParamKey::goal_cam_follow_offset_y,
        ParamKey::goal_cam_follow_offset_z, ParamKey::goal_cam_aim_offset_x, ParamKey::goal_cam_aim_offset_y,
        ParamKey::goal_cam_aim_offset_z);
}

void CameraManager::SetNormalGoalGimmickCam(engine::Ref<engine::Transform> target) {
    if (!_normalGoalGimmickCam) return;
    Aim(*_normalGoalGimmickCam, target, ParamKey::normal_goal_gim_cam_follow_offset_x,
        ParamKey::normal_goal_gim_cam_follow_offset_y, ParamKey::normal_goal_gim_cam_follow_offset_z,
        ParamKey::normal_goal_gim_cam_aim_offset_x, ParamKey::normal_goal_gim_cam_aim_offset_y,
        ParamKey::normal_goal_gim_cam_aim_offset_z);
}

// Places the camera without enabling it. Call this before ShowPortalCamera, or the view would
// start from the previous pose.
void CameraManager::SetupPortalCamera(engine::Vec3 position, engine::Quat rotation) {
    if (!_portalCamera) return;
    _portalCamera->transform().setPosition(position);
    _portalCamera->transform().setRotation(rotation);
}

void CameraManager::ShowPortalCamera() {
    if (_portalCamera) _portalCamera->setEnabled(true);
}

void CameraManager::HidePortalCamera() {
    if (_portalCamera) _portalCamera->setEnabled(false);
}
