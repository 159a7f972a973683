/*
 * Builds the runner's look and keeps body, head, effects and camera in step with the block count
 * and with docking. Init reads the tuning values, fits the skin and sets up count 0. After that
 * ChangeModel picks the body and its head, and ChangeSkinScale resizes the body and hangs effects
 * on that head, so it belongs after ChangeModel. SetPlug and OutPlug switch _isSetPlug, which
 * changes how both methods and the per-frame head tilt behave.
 */
#include "game/race/view/CharacterView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Material.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/task/Task.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/constants/ResourcesData.h"
#include "game/base/resource/QFResource.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/common/RaceParam.h"
#include "game/race/manager/CameraManager.h"
#include "game/race/view/CharacterSkin.h"
#include "game/race/view/CharacterSpeedUpParticle.h"
#include "game/race/view/NameCanvas.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"

using game::race::RaceParam;

namespace {

void SetMaterialOn(const engine::Ref<engine::MeshRenderer>& r, const std::shared_ptr<engine::Material>& m) {
    if (!r || !m) return;
    r->setSharedMaterial(0, m);
    r->material(0);
}

std::shared_ptr<engine::Material> MaterialIfAny(const std::string& path) {
    return engine::Resources::has<engine::Material>(path) ? engine::Resources::load<engine::Material>(path)
                                                          : nullptr;
}

// The skin's row, and its head template; the "default_skin_id" row when either is missing.
std::pair<std::string, std::shared_ptr<engine::Prefab>> SkinTemplate() {
    auto skins = Service::Skin();
    auto player = Service::Player();
    auto templateOf = [](const std::string& name) -> std::shared_ptr<engine::Prefab> {
        const std::string path = std::string(ResourcesData::SkinPath) + "/" + name;
        if (name.empty() || !engine::Resources::has<engine::Prefab>(QFResource::FullPath(path)))
            return nullptr;
        return QFResource::LoadPrefab(path);
    };
    if (skins && player)
        if (auto skin = skins->GetSkinDTO(player->PlayerSkinId()))
            if (auto prefab = templateOf(skin->Name)) return {skin->Name, prefab};
    const int fallbackId = RaceParam::Int(ParamKey::default_skin_id);
    if (skins)
        if (auto skin = skins->GetSkinDTO(fallbackId)) {
            engine::log::warn("race: player skin template missing; using the default skin " + skin->Name);
            // The template may still be null here; the name alone lets SetPlayerSkin apply the
            // body material.
            return {skin->Name, templateOf(skin->Name)};
        }
    engine::log::warn("race: no skin template for the player");
    return {};
}

// Takes charge of the copy: it is mounted as the new head, or destroyed when there is no mount, so
// it does not stay under the docking transform where it was created. The old head is destroyed
// only if it sits directly on this mount.
void ReplaceHead(engine::Ref<engine::Transform>& head, engine::Ref<engine::GameObject> copy,
                 const engine::Ref<engine::Transform>& mount) {
    if (!copy) return;
    if (!mount) {
        engine::destroy(copy);
        return;
    }
    if (head && head->parentPtr() == mount.get()) engine::destroy(head->gameObject().ref());
    copy->transform().setParent(mount, false);
    copy->transform().setLocalPosition(engine::kVec3Zero);
    copy->transform().setLocalRotation(engine::kQuatIdentity);
    head = copy->transform().ref();
}

}  // namespace

engine::Ref<engine::Collider> CharacterView::SkinCollider() const {
    return SkinRoot ? SkinRoot->gameObject().getComponent<engine::Collider>()
                    : engine::Ref<engine::Collider>();
}

// charaId 0 is the player; any other id picks an NPC material. The order matters: the parameters
// feed both Change methods, the skin step may replace the head transforms that ChangeModel stores
// as active, and ChangeSkinScale then attaches the effects to that active head.
void CharacterView::Init(int charaId, const std::string& charaName) {
    (void)charaName;
    _skinDefaultScale = engine::kVec3One * RaceParam::Get(ParamKey::skin_default_scale);
    _scaleDiff = RaceParam::Get(ParamKey::skin_scale_diff);
    _changeCount2 = RaceParam::Int(ParamKey::skin_change_count_2);
    _changeCount3 = RaceParam::Int(ParamKey::skin_change_count_3);
    _changeCount4 = RaceParam::Int(ParamKey::skin_change_count_4);
    _limitScaleBlockCount = RaceParam::Int(ParamKey::limit_scale_block_count);
    _tailEffectCount = RaceParam::Int(ParamKey::character_tail_effect_count);
    _isTailEffect = RaceParam::Flag(ParamKey::character_tail_effect_enable);
    _isPlayer = charaId == 0;
    _beforPosition = transform().position();
    if (_isPlayer)
        SetPlayerSkin();
    else
        SetNpcSkin(charaId);
    ChangeModel(0);
    ChangeSkinScale(0);
}

// Makes five copies of the head template under the docking transform. Copy 0 stays there as the
// head seen while docked; copies 1 to 4 go to the four body models. Without a docking transform no
// head is replaced, but the body material is still applied.
void CharacterView::SetPlayerSkin() {
    auto [name, prefab] = SkinTemplate();
    if (prefab && _setVoltkinParentTf) {
        std::array<engine::Ref<engine::GameObject>, 5> copies;
        for (auto& c : copies) {
            c = engine::instantiate(prefab, _setVoltkinParentTf);
            if (c) {
                c->transform().setLocalPosition(engine::kVec3Zero);
                c->transform().setLocalRotation(engine::kQuatIdentity);
            }
        }
        ReplaceHead(_head1Transform, copies[1], _head1ParentTransform);
        ReplaceHead(_head2Transform, copies[2], _head2ParentTransform);
        ReplaceHead(_head3Transform, copies[3], _head3ParentTransform);
        ReplaceHead(_head4Transform, copies[4], _head4ParentTransform);
    }
    if (name.empty()) return;
    if (auto material = MaterialIfAny(std::string(ResourcesData::CharaSkinMaterialPath) + "/" + name))
        for (const auto& r : bodyRenderers) SetMaterialOn(r, material);
}

void CharacterView::SetNpcSkin(int charaId) {
    auto material =
        MaterialIfAny(std::string(ResourcesData::CharaMaterialPath) + "NPC" + std::to_string(charaId));
    if (!material) return;
    SetMaterialOn(_npcVoltkinRenderer, material);
    for (const auto& r : bodyRenderers) SetMaterialOn(r, material);
}

// Shows one of four bodies and moves the animation over to it. With thresholds 5, 10 and 15, a
// count of 10 shows model 3. The count is capped first, so a threshold above _limitScaleBlockCount
// is never reached.
void CharacterView::ChangeModel(int count) {
    std::string noted;
    float notedTime = 0.0f;
    const bool animate = Animator && Animator->Animator;
    if (animate) {
        // Read before the bodies are switched off, so the new one can carry on from the same point
        // of the cycle.
        const auto info = Animator->Animator->currentState(0);
        noted = info.name;
        notedTime = static_cast<float>(info.normalizedTime);
    }
    const auto bodies = Bodies();
    for (const auto& b : bodies)
        if (b) b->setActive(false);
    const int c = std::min(count, _limitScaleBlockCount);
    // The inverse of the body's growth, applied to the head mount. With _scaleDiff 0.1 and 10
    // blocks the body grows to 2 from a default scale of 1, h is 0.5, and the head stays at size
    // 1.
    const float h = 1.0f / (_scaleDiff * static_cast<float>(c) + 1.0f);
    _activeBody = c < _changeCount2 ? 1 : c < _changeCount3 ? 2 : c < _changeCount4 ? 3 : 4;
    const size_t i = static_cast<size_t>(_activeBody - 1);
    if (bodies[i]) bodies[i]->setActive(true);
    if (Animator && BodyAnimators()[i]) Animator->Animator = BodyAnimators()[i];
    const auto mounts = HeadMounts();
    const std::array<engine::Ref<engine::Transform>, 4> heads{_head1Transform, _head2Transform,
                                                              _head3Transform, _head4Transform};
    if (mounts[i]) mounts[i]->setLocalScale(engine::Vec3(h));
    _activeHeadParentTransform = mounts[i];
    _activeHeadTransform = heads[i];
    if (animate && Animator->Animator) {
        // A docked runner resumes its noted state; a running one goes back to "Run" whatever it
        // played before, at the noted time.
        if (_isSetPlug && !noted.empty())
            Animator->Play(noted, 0, notedTime);
        else
            Animator->Play("Run", 0, notedTime);
    }
    SetNamePosition();
}

// Sizes the body and its effects for a block count. The cap limits size only: the tail test uses
// the raw count. A docked runner shows the tail from the first block, a running one from
// _tailEffectCount.
void CharacterView::ChangeSkinScale(int count) {
    if (_tailEffect)
        _tailEffect->setActive(_isTailEffect && (_isSetPlug ? count > 0 : count >= _tailEffectCount));
    const int c = std::min(count, _limitScaleBlockCount);
    const float a = _scaleDiff * static_cast<float>(c);
    _skinScale = _skinDefaultScale + engine::Vec3(a);
    const float s = a + 1.0f;
    const engine::Ref<engine::Transform> anchor = _isSetPlug ? _setVoltkinParentTf : _activeHeadTransform;
    const engine::Vec3 at = _isSetPlug ? engine::Vec3(0.0f, 0.0f, -0.5f) : engine::Vec3(0.0f, 0.5f, 0.0f);
    if (_scaleUpEffect) {
        engine::Transform& t = _scaleUpEffect->transform();
        t.setLocalScale(engine::Vec3(_isSetPlug ? s / 2.0f : 0.75f));
        if (anchor) {
            t.setParent(anchor, false);
            t.setLocalPosition(at);
        }
    }
    if (_scaleDownEffect)
        _scaleDownEffect->transform().setLocalScale(engine::Vec3(_isSetPlug ? 2.0f * s : s / 3.0f));
    if (_tailEffect) {
        engine::Transform& t = _tailEffect->transform();
        t.setLocalScale(engine::Vec3(_isSetPlug ? s / 2.0f : s / 3.0f));
        if (anchor) {
            t.setParent(anchor, false);
            t.setLocalPosition(at);
        }
    }
    if (c > _beforChangeCount) {
        if (_scaleUpEffect) _scaleUpEffect->play();
    } else if (_scaleDownEffect) {
        _scaleDownEffect->play();
    }
    _beforChangeCount = c;
    if (!SkinRoot) return;
    if (_isSetPlug) {
        Joint();
        SkinRoot->setLocalScale(_skinScale);
        return;
    }
    // A new count may arrive within the 0.2 s, so the earlier tween is killed before another
    // drives the same scale.
    ScaleTween.kill();
    ScaleTween = engine::tw::scale(*SkinRoot, _skinScale, 0.2).ease(engine::tw::Ease::Linear);
}

void CharacterView::ResetSkinScale() {
    // Killed first, or the tween would write its own scale over the reset.
    ScaleTween.kill();
    if (SkinRoot) SkinRoot->setLocalScale(_skinDefaultScale);
}

// Docks the runner on setTransform and runs action when the 0.2 s move ends, or at once when the
// docking transform or the target is missing, so a waiting caller is still told.
void CharacterView::SetPlug(engine::Ref<engine::Transform> setTransform, std::function<void()> action) {
    if (_isPlayer)
        if (auto camera = CameraManager::I()) {
            camera->SetPlayingFollow(_setVoltkinParentTf);
            camera->SetPlayingLookAt({});
            camera->SetmPlayingDamping(0.0f, 2.0f, 1.0f);
        }
    _isSetPlug = true;
    _setPlugTransform = setTransform;
    for (const auto& m : HeadMounts())
        if (m) m->gameObject().setActive(false);
    if (!_setVoltkinParentTf || !setTransform) {
        if (action) action();
        return;
    }
    _setVoltkinParentTf->gameObject().setActive(true);
    _setVoltkinParentTf->detach();
    Joint();
    engine::Transform& dock = *_setVoltkinParentTf;
    engine::tw::rotate(dock, setTransform->eulerAngles(), 0.2).bindTo(lifetime());
    engine::tw::move(dock, setTransform->position(), 0.2)
        .bindTo(lifetime())
        .onComplete([this, setTransform, action = std::move(action)] {
            if (_setVoltkinParentTf && setTransform) _setVoltkinParentTf->setParent(setTransform, true);
            if (action) action();
            if (_isPlayer) {
                if (auto audio = QFAudioManager::I()) audio->PlaySE("plugset", false);
                if (auto vibrate = QFVibrateManager::I()) vibrate->PlayVibrate(VibrateType::Selection);
            }
        });
}

// Rebuilds the docked pose from scratch, so it can run again after each size change: the runner
// becomes a child of the docking transform, which becomes a child of the plug.
void CharacterView::Joint() {
    engine::Transform& self = transform();
    self.detach();
    if (!_setVoltkinParentTf || !_setPlugTransform) return;
    engine::Transform& dock = *_setVoltkinParentTf;
    dock.detach();
    const engine::Vec3 head = _activeHeadTransform ? _activeHeadTransform->position() : self.position();
    // Placing the dock 0.8 above the head before parenting fixes the offset between the two;
    // moving the dock then carries the runner along. With the head at height 2 and an unrotated
    // dock moved to a plug at height 5, the head ends at 4.2.
    dock.setPosition(head + engine::Vec3(0.0f, 0.8f, 0.0f));
    self.setParent(dock.ref(), true);
    dock.setPosition(_setPlugTransform->position());
    self.setLocalPosition({0.0f, self.localPosition().y, 0.0f});
    self.setLocalRotation(engine::kQuatIdentity);
    dock.setParent(_setPlugTransform, true);
}

void CharacterView::OutPlug() {
    if (_isPlayer)
        if (auto camera = CameraManager::I()) {
            camera->SetPlayingFollow(transform().ref());
            camera->SetPlayingLookAt(transform().ref());
            camera->SetmPlayingDamping(0.0f, 0.0f, 0.0f);
        }
    _isSetPlug = false;
    for (const auto& m : HeadMounts())
        if (m) m->gameObject().setActive(true);
    // The runner is detached before the dock is switched off, since as its child it would be
    // switched off too.
    transform().detach();
    if (_setVoltkinParentTf) {
        _setVoltkinParentTf->gameObject().setActive(false);
        _setVoltkinParentTf->detach();
        _setVoltkinParentTf->setLocalRotation(engine::kQuatIdentity);
    }
    // The view travels as a parameter, which the coroutine frame keeps; a capture would be lost
    // when this lambda goes out of scope during the wait. The name height is measured again at 0.5
    // and 1 s, if the view still exists.
    auto later = [](engine::Ref<CharacterView> view, double seconds) -> engine::Task<void> {
        co_await engine::task::delay(seconds);
        if (view) view->SetNamePosition();
    };
    startRoutine(later(engine::ref(*this), 0.5));
    startRoutine(later(engine::ref(*this), 1.0));
}

void CharacterView::SetPlayerName(const std::string& charaName) {
    if (!_nameCanvas) return;
    _nameCanvas->Init(charaName);
    _nameCanvas->SetPlayerName(charaName);
}

void CharacterView::PlaySpeedUpParticle() {
    if (_speedUpParticle) _speedUpParticle->PlaySpeedUpParticle(SkinRoot);
}

void CharacterView::StopSpeedUpParticle() {
    if (_speedUpParticle) _speedUpParticle->StopSpeedUpParticle();
}

// Puts the label 1.5 above the active head, measured from the runner's root: head at 3 and root at
// 1 give 3.5. With no head it is 1.5.
void CharacterView::SetNamePosition() {
    if (!_nameCanvasRtf) return;
    const float headY = _activeHeadTransform ? _activeHeadTransform->position().y : transform().position().y;
    _nameCanvasRtf->setAnchoredPosition({0.0f, headY - transform().position().y + 1.5f});
}

void CharacterView::update() {
    HeadTilt();
}

// Moves the head mount between two rest poses, upright and _runHeadRotate. A tween starts only
// from a rest pose and while none is active, so one in progress is not restarted.
void CharacterView::HeadTilt() {
    if (_isSetPlug || !_activeHeadParentTransform) return;
    engine::Transform& mount = *_activeHeadParentTransform;
    const engine::Vec3 p = transform().position();
    const engine::Vec3 d = p - _beforPosition;
    const engine::Vec3 e = mount.localEulerAngles();
    // deltaAngle compares across the wrap, so 359.995 and 0 degrees count as equal.
    auto near = [](engine::Vec3 a, engine::Vec3 b) {
        return std::abs(engine::deltaAngle(a.x, b.x)) < 0.01f &&
               std::abs(engine::deltaAngle(a.y, b.y)) < 0.01f &&
               std::abs(engine::deltaAngle(a.z, b.z)) < 0.01f;
    };
    if (glm::dot(d, d) < 1e-10f) {
        // Standing still is not enough: with the primary input released, more than 0.25 s must add
        // up before the head rises, so a brief stop keeps the tilt.
        if (near(e, _runHeadRotate) && !engine::Input::primary().held) {
            _headRoatateTime += static_cast<float>(engine::Time::dt());
            if (_headRoatateTime > 0.25f && !_headTween.isActive())
                _headTween = engine::tw::localRotate(mount, engine::kVec3Zero, 0.25);
        }
    } else if (near(e, engine::kVec3Zero)) {
        _headRoatateTime = 0.0f;
        if (!_headTween.isActive()) _headTween = engine::tw::localRotate(mount, _runHeadRotate, 0.25);
    }
    _beforPosition = p;
}
