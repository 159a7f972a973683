#pragma once
// The visible runner: a body that grows with the carried blocks and swaps between four body
// models at block-count thresholds (the head keeps its size), the player's skin or the NPC's
// colour, a head that tilts forward while running, a trail at high counts, scale-up and
// scale-down bursts, the plug-in pose in which the runner hangs from its docking head on a
// machine's socket, the name label and the speed-up particle.
//
// Every part is optional: a template lacking one skips what that part would do.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class RectTransform;
}  // namespace engine
class CharacterAnimator;
class CharacterSkin;
class CharacterSpeedUpParticle;
class NameCanvas;

class CharacterView : public engine::Component {
public:
    engine::Ref<engine::Transform> SkinRoot;
    engine::Ref<NameCanvas> _nameCanvas;
    engine::Ref<engine::RectTransform> _nameCanvasRtf;
    engine::Ref<CharacterSpeedUpParticle> _speedUpParticle;
    engine::Vec3 _skinScale{1.0f, 1.0f, 1.0f};
    engine::Vec3 _skinDefaultScale{1.0f, 1.0f, 1.0f};
    float _scaleDiff = 0.0f;
    engine::tw::Tween ScaleTween;
    engine::Ref<CharacterSkin> Skin;
    engine::Ref<engine::MeshRenderer> _npcVoltkinRenderer;
    engine::Ref<engine::Transform> _setVoltkinParentTf;
    std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers;
    engine::Ref<engine::ParticleSystem> _scaleUpEffect;
    engine::Ref<engine::ParticleSystem> _scaleDownEffect;
    engine::Ref<engine::GameObject> _tailEffect;
    engine::Ref<engine::GameObject> _player1, _player2, _player3, _player4;
    engine::Ref<engine::Animator> _playerAnimator1, _playerAnimator2, _playerAnimator3, _playerAnimator4;
    engine::Ref<engine::Transform> _head1ParentTransform, _head2ParentTransform, _head3ParentTransform,
        _head4ParentTransform;
    engine::Ref<engine::Transform> _head1Transform, _head2Transform, _head3Transform, _head4Transform;
    int _changeCount2 = 0, _changeCount3 = 0, _changeCount4 = 0;
    int _limitScaleBlockCount = 0;
    int _tailEffectCount = 0;
    bool _isTailEffect = false;
    int _beforChangeCount = 0;
    bool _isSetPlug = false;
    engine::Ref<engine::Transform> _setPlugTransform;
    engine::Ref<engine::Transform> _activeHeadParentTransform;
    engine::Ref<engine::Transform> _activeHeadTransform;
    engine::Vec3 _beforPosition{0.0f, 0.0f, 0.0f};
    engine::Vec3 _runHeadRotate{60.0f, 0.0f, 0.0f};
    float _headRoatateTime = 0.0f;
    engine::Ref<CharacterAnimator> Animator;
    bool _isPlayer = false;

    void Init(int charaId, const std::string& charaName);
    void SetPlayerSkin();
    void SetNpcSkin(int charaId);
    void ChangeModel(int count);
    void ChangeSkinScale(int count);
    void ResetSkinScale();
    void SetPlug(engine::Ref<engine::Transform> setTransform, std::function<void()> action);
    void OutPlug();
    void Joint();
    void SetPlayerName(const std::string& charaName);
    void PlaySpeedUpParticle();
    void StopSpeedUpParticle();
    void SetNamePosition();

    bool IsSetPlug() const { return _isSetPlug; }
    // 1..4: the body model shown.
    int ActiveBodyModel() const { return _activeBody; }
    // The trigger under SkinRoot (runner against runner, items).
    engine::Ref<engine::Collider> SkinCollider() const;

protected:
    void update() override;

private:
    std::array<engine::Ref<engine::GameObject>, 4> Bodies() const {
        return {_player1, _player2, _player3, _player4};
    }
    std::array<engine::Ref<engine::Animator>, 4> BodyAnimators() const {
        return {_playerAnimator1, _playerAnimator2, _playerAnimator3, _playerAnimator4};
    }
    std::array<engine::Ref<engine::Transform>, 4> HeadMounts() const {
        return {_head1ParentTransform, _head2ParentTransform, _head3ParentTransform, _head4ParentTransform};
    }
    void HeadTilt();

    int _activeBody = 1;
    engine::tw::Tween _headTween;
};
