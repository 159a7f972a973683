/*
 * Ties the contacts and steering of a runner on a field to the shared transitions of BaseState.
 * Init builds the movement helper and the subscriptions once; OnStart resets what belongs to one
 * stint, OnUpdate passes steering to the helper and OnEnd switches it off. Block contacts raise a
 * counter, and for the player a per-frame check turns a changed counter into warp requests to the
 * NPC caller.
 */
#include "game/race/state/NormalState.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/rx/FrameStreams.h"
#include "game/base/constants/GlobalParameter.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/util/QFUtil.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/race/block/Block.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceContext.h"
#include "game/race/common/RaceParam.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/item/ItemBase.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/StageManager.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/state/InGameTagName.h"
#include "game/race/steering/CharacterMovement.h"
#include "game/race/steering/NPCCaller.h"
#include "game/race/view/CharacterView.h"

using game::race::RaceParam;

namespace {
// These two item types act on every runner; other types act on the player only, apart from the
// gate rule on the skin trigger.
bool AnyRunnerMayHit(ItemType t) {
    return t == ItemType::NeedleTrap || t == ItemType::SnowBallPiece;
}
void StopBgm() {
    if (auto audio = QFAudioManager::I()) audio->StopBGM();
}
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// CharacterMovement, and the unique_ptr needs the complete type to delete it.
NormalState::NormalState() = default;
NormalState::~NormalState() = default;

void NormalState::Init(const StateArguments& arguments, CharacterStateType type) {
    BaseState::Init(arguments, type);
    // Must follow BaseState::Init, since the helper takes its model, controller, view and agent
    // from the base's fields.
    _movement = std::make_unique<CharacterMovement>(_model, _controller, _view, _agent);
    SubscribeContacts();
    _isGateNpcHit = RaceParam::Flag(ParamKey::is_gate_npc_hit);
}

void NormalState::SubscribeContacts() {
    if (_controller) {
        _controller->onTriggerEnter()
            .subscribe([this](const engine::Contact& c) {
                if (!IsCurrentType()) return;
                if (c.otherCompareTag(InGameTagName::Start)) {
                    auto gimmick = c.otherComponentOnParent<BaseGimmick>();
                    // The ID check keeps a runner that touches another lane's start from entering
                    // that lane's gimmick.
                    if (gimmick && gimmick->CharacterID == _model->CharacterID) EnterGimmick(gimmick);
                } else if (c.otherCompareTag(InGameTagName::Item)) {
                    auto item = c.otherComponent<ItemBase>();
                    if (item && (AnyRunnerMayHit(item->GetItemType()) || _model->IsPlayer)) EnterItem(item);
                } else if (c.otherCompareTag(InGameTagName::Block)) {
                    auto block = c.otherComponent<Block>();
                    if (!block) return;
                    // Read before the pick-up routine starts, so the count below rests on who
                    // owned the block at contact, whatever the routine does to it.
                    const int owner = block->CharacterID;
                    startRoutine(EnterBlock(block));
                    if (owner == 0 || owner == GlobalParameter::NoneCharacterID) ++_blockCountInNormalState;
                }
            })
            .addTo(*this);
        _controller->onTriggerExit()
            .subscribe([this](const engine::Contact& c) {
                if (!IsCurrentType() || !_model->IsPlayer || !c.otherCompareTag(InGameTagName::Item)) return;
                if (auto item = c.otherComponent<ItemBase>()) ExitItem(item);
            })
            .addTo(*this);
    }
    // The skin trigger handles items only. Unlike the controller's trigger, it also lets an NPC
    // enter a Gate when the is_gate_npc_hit parameter is on.
    if (auto skin = _view ? _view->SkinCollider() : engine::Ref<engine::Collider>()) {
        skin->onTriggerEnter()
            .subscribe([this](const engine::Contact& c) {
                if (!IsCurrentType() || !c.otherCompareTag(InGameTagName::Item)) return;
                auto item = c.otherComponent<ItemBase>();
                if (!item) return;
                const ItemType t = item->GetItemType();
                const bool npcGate = t == ItemType::Gate && !_model->IsPlayer && _isGateNpcHit;
                if (AnyRunnerMayHit(t) || npcGate || _model->IsPlayer) EnterItem(item);
            })
            .addTo(*this);
    }
    // Comparing counts once per frame merges contacts: if three blocks take the count from 4 to 7
    // between two updates, the warp check runs once, with 7.
    if (_model->IsPlayer) {
        engine::rx::everyUpdate()
            .subscribe([this](int64_t) {
                if (!IsCurrentType() || _blockCountInNormalState == _lastSeenBlockCount) return;
                _lastSeenBlockCount = _blockCountInNormalState;
                WarpNpcByBlockCount();
            })
            .addTo(*this);
    }
}

void NormalState::OnStart() {
    _movement->OnStart(_model->CurrentField, 1.0f);
    // The counter and its last-seen copy are reset together, so a new stint begins with no change
    // pending.
    _blockCountInNormalState = 0;
    _lastSeenBlockCount = 0;
    _warpNpcCount = 0;
    _npcBlockCountList.clear();
    _warpNpcAdvantageList.clear();
    if (auto stage = StageManager::I()) {
        const int level = _model->FieldLevel.value();
        // The field level is the index of the content row. A level outside the rows leaves both
        // lists empty, and WarpNpcByBlockCount then does nothing.
        if (level >= 0 && level < static_cast<int>(stage->StageContentList.size())) {
            const auto& row = stage->StageContentList[static_cast<size_t>(level)];
            _npcBlockCountList = QFUtil::CommaToArray(row.WarpNpcBlockCountList);
            _warpNpcAdvantageList = QFUtil::CommaToArray(row.WarpNpcAdvantage);
        }
    }
    if (_model->IsPlayer) return;
    // A warp ends in this state: its flag goes now, so later machines treat the NPC as any other.
    const bool warped = _model->IsWarpNpc();
    _model->SetWarpNpc(false);
    if (!game::race::IsWarpNpcPickupRateChange()) return;
    if (warped) {
        // A warped NPC that already holds its row's minimum stops gaining blocks. The branch below
        // puts the row's rate back when a later stint begins without a warp on a field other than
        // the first.
        if (_model->NpcDto && _model->BlockCount.value() >= _model->NpcDto->ResearchMinBlockCount)
            _pickUpRate = 0.0f;
    } else if (_model->FieldLevel.value() != 0) {
        if (auto characters = CharacterManager::I()) characters->UpdateNpcParameter(_model->CharacterID);
        // NpcDto is read after UpdateNpcParameter, so the rate comes from the row as that call
        // leaves it.
        if (_model->NpcDto) _pickUpRate = _model->NpcDto->PickUpRate;
    }
}

void NormalState::OnUpdate(engine::Vec2 dir) {
    const bool none = NoInput(dir);
    if (_animator) {
        if (none)
            _animator->Play(AnimatorStateName::Idle);
        else
            _animator->Play(_model->IsSpeedUp() ? AnimatorStateName::Skate : AnimatorStateName::Run);
    }
    // A zero vector must not reach Move: atan2(0, 0) is 0, so the runner would turn toward +z and
    // be driven along its forward axis at full speed.
    if (none) {
        if (_model->IsPlayer) StopBgm();
        return;
    }
    _movement->Move(dir, 1.0f);
}

void NormalState::OnEnd() {
    BaseState::OnEnd();
    if (_model->IsPlayer) StopBgm();
    _movement->OnEnd();
}

// Asks for warps for each list entry the count has reached. With entries 5, 0, 12 and the single
// advantage 2, a count of 6 calls slot 1 with advantage 2, skips the zero and leaves 12 waiting;
// at 12, slot 3 is called with advantage 0. A reached entry is asked again at each later change of
// the count, until the sum of the returned values equals or passes the list's length.
void NormalState::WarpNpcByBlockCount() {
    if (!_npcCaller || _blockCountInNormalState == 0) return;
    if (_npcBlockCountList.empty() || _warpNpcCount >= static_cast<int>(_npcBlockCountList.size())) return;
    for (size_t k = 0; k < _npcBlockCountList.size(); ++k) {
        const int entry = _npcBlockCountList[k];
        if (entry == 0 || _blockCountInNormalState < entry) continue;
        // A short advantage list gives the NPCs past its end nothing extra.
        const int advantage = k < _warpNpcAdvantageList.size() ? _warpNpcAdvantageList[k] : 0;
        _warpNpcCount += _npcCaller->TryCallByBlockCount(static_cast<int>(k) + 1, advantage);
    }
}
