/*
 * Moves a runner from one stretch of the course to the next by writing the new field, machine,
 * transfer or item into the shared CharacterModel and then switching the model's state. The usual
 * path is EnterGimmick at a field's far end, EnterAfterGimmick when the machine is done, then
 * EnterNextField, which leads to Normal again or to EnterGoal. The model is the only link between
 * one state object and the next, so its fields are filled before SetState is called. Block
 * pick-up, item hits and the lane's ad flag hang off the same model.
 */
#include "game/race/state/BaseState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/task/Waits.h"
#include "game/base/constants/GlobalParameter.h"
#include "game/base/constants/ResourcesData.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/race/block/Block.h"
#include "game/race/block/BlockManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceContext.h"
#include "game/race/common/RaceResources.h"
#include "game/race/gimmick/BaseAfterGimmick.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/gimmick/GimmickStateTable.h"
#include "game/race/goal/NormalGoalGimmick.h"
#include "game/race/item/ItemBase.h"
#include "game/race/item/needle/NeedleTrapItem.h"
#include "game/race/item/shortcut/ShortCutItem.h"
#include "game/race/machine/BridgeOnlyGimmick.h"
#include "game/race/machine/CarSlopeGimmick.h"
#include "game/race/machine/DrillGimmick.h"
#include "game/race/machine/ElevatorGimmick.h"
#include "game/race/machine/MotorcycleGimmick.h"
#include "game/race/machine/MowingGimmick.h"
#include "game/race/machine/ShipGimmick.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "game/race/steering/NPCCaller.h"
#include "game/race/transfer/Gondora.h"
#include "game/race/transfer/SlopeJump.h"
#include "game/race/transfer/Trampoline.h"
#include "game/race/transfer/Trolley.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/config/ABTestService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"

using game::race::RaceResources;
using game::race::TemplateKind;

namespace {
// Turns an index outside the list into an empty reference, which callers read as "no field" or "no
// gimmick". With 5 entries, 4 gives the last one, while 5 and -1 give an empty reference.
template <class T>
engine::Ref<T> At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]
                                                               : engine::Ref<T>();
}
}  // namespace

// Needs a model in the arguments, since it is read without a test; the agent may be empty.
// Overrides call this first, because it fills the members they build on.
void BaseState::Init(const StateArguments& arguments, CharacterStateType type) {
    _model = arguments.Model;
    _controller = arguments.Controller;
    _animator = arguments.Animator;
    _view = arguments.View;
    _agent = arguments.Agent;
    _type = type;
    _transform = transform().ref();
    if (_agent) _agent->setEnabled(false);
    // Only the player's states get a caller, so NormalState tests the pointer before it tries to
    // warp NPCs.
    if (_model->IsPlayer) _npcCaller = std::make_shared<NPCCaller>(_model);
    // The player's rate stays 0 because EnterBlock counts the player's blocks without a draw. An
    // NPC without a master row also gets 0 and gains nothing from blocks until the rate is
    // updated.
    _pickUpRate = _model->IsPlayer || !_model->NpcDto ? 0.0f : _model->NpcDto->PickUpRate;
    ScaleBlock();
}

// An override has to call this itself, as FallDownState and NormalState do; otherwise a running
// sequence or a machine's parent transform would carry over into the next state.
void BaseState::OnEnd() {
    if (CompleteSequence.isActive()) CompleteSequence.kill();
    if (transform().parentPtr()) transform().detach();
}

// Every state's subscriptions stay alive while another state runs, so handlers ask this first.
// Before Init there is no model and the answer is false.
bool BaseState::IsCurrentType() const {
    return _model && _model->CurrentStateType.value() == _type;
}

// A gimmick kind that the table does not map leaves the runner in its present state.
void BaseState::EnterGimmick(engine::Ref<BaseGimmick> gimmick) {
    if (!gimmick) return;
    const auto state = GimmickStateTable::StateOf(gimmick->GimmickType);
    if (!state) return;
    bool found = false;
    switch (gimmick->GimmickType) {
        case GimmickType::Drill:
            // Assigns and tests in one step: the typed machine goes into the model for the next
            // state to use, and a failed cast leaves that model field empty and found false.
            found = bool(_model->CurrentDrillGimmick = gimmick.as<DrillGimmick>());
            break;
        case GimmickType::Elevator:
            found = bool(_model->CurrentElevatorGimmick = gimmick.as<ElevatorGimmick>());
            break;
        case GimmickType::Mowing:
            found = bool(_model->CurrentMowingGimmick = gimmick.as<MowingGimmick>());
            break;
        case GimmickType::CarSlope:
            found = bool(_model->CurrentCarSlopeGimmick = gimmick.as<CarSlopeGimmick>());
            break;
        case GimmickType::Ship:
            found = bool(_model->CurrentShipGimmick = gimmick.as<ShipGimmick>());
            break;
        case GimmickType::Motorcycle:
            found = bool(_model->CurrentMotorcycleGimmick = gimmick.as<MotorcycleGimmick>());
            break;
        case GimmickType::BridgeOnly:
            found = bool(_model->CurrentBridgeOnlyGimmick = gimmick.as<BridgeOnlyGimmick>());
            break;
        // A kind that the table maps but this switch does not handle ends here with found false,
        // so it is logged and the state does not change.
        default:
            break;
    }
    if (!found) {
        engine::log::warn("race: gimmick " + gimmick->gameObject().name() + " lacks the machine of its kind");
        return;
    }
    _model->SetState(*state);
}

void BaseState::EnterNextField() {
    // Has to come before the level rises: it acts on CurrentGimmick, which is still the one of the
    // field being left.
    AdsFlagAction();
    _model->SetFieldLevel(_model->FieldLevel.value() + 1);
    auto stage = StageManager::I();
    const int level = _model->FieldLevel.value();
    // A missing stage or a level past the list gives an empty field, which counts as the goal
    // below. With 5 fields, leaving level 3 gives level 4, the last entry and the goal; a further
    // step to 5 would find no field and be treated the same way.
    _model->CurrentField = stage ? At(stage->FieldList, level) : engine::Ref<Field>();
    if (_model->IsPlayer)
        if (auto analytics = Service::Analytics())
            analytics->SendGimmickCount(game::race::CurrentStageNum(), level);
    const bool onGoal = !_model->CurrentField || _model->CurrentField->IsGoal;
    if (onGoal) {
        auto game = InGameManager::I();
        if (game && game->IsPlaying()) {
            EnterGoal();
            return;
        }
        // The race is decided: the runner waits in Normal, and no lane gimmick is looked up.
        _model->CurrentGimmick.reset();
        _model->SetState(CharacterStateType::Normal);
        return;
    }
    _model->CurrentGimmick = At(_model->MyGimmickList, level);
    _model->SetState(CharacterStateType::Normal);
}

// Without a current gimmick nothing happens; with a gimmick but no transfer the runner goes
// straight to the next field.
void BaseState::EnterAfterGimmick() {
    auto gimmick = _model->CurrentGimmick;
    if (!gimmick) return;
    auto after = gimmick->AfterGimmick;
    if (!after) {
        EnterNextField();
        return;
    }
    // Runs before the transfer starts. It clears the flag, so the second call, made by
    // EnterNextField while the same gimmick is current, does nothing. The branch above skips it
    // because EnterNextField makes the call there.
    AdsFlagAction();
    bool entered = false;
    switch (after->AfterGimmickType) {
        case AfterGimmickType::Gondora:
            if (auto g = after.as<Gondora>()) {
                g->CloseEnterDoor();
                _model->CurrentGondora = g;
                _model->SetState(CharacterStateType::Gondora);
                entered = true;
            }
            break;
        case AfterGimmickType::Trolley:
            if (auto t = after.as<Trolley>()) {
                _model->CurrentTrolley = t;
                _model->SetState(CharacterStateType::Trolley);
                entered = true;
            }
            break;
        case AfterGimmickType::SlopeJump:
            if (auto j = after.as<SlopeJump>()) {
                _model->CurrentSlopeJump = j;
                _model->SetState(CharacterStateType::SlopeJump);
                entered = true;
            }
            break;
        case AfterGimmickType::Trampoline:
            if (auto t = after.as<Trampoline>()) {
                _model->CurrentTrampoline = t;
                _model->SetState(CharacterStateType::Trampoline);
                entered = true;
            }
            break;
        // Leaves both the state and the field level as they are, and skips the fallback below.
        case AfterGimmickType::SkiJump:
            return;
    }
    if (entered) return;
    // A transfer template without the class of its kind would hold the runner at the machine's
    // end for good: it goes straight on to the next field instead.
    engine::log::warn("race: transfer " + after->gameObject().name() + " lacks the class of its kind");
    EnterNextField();
}

// NPCs go to the plain Goal state. The player gets GoalNormal only if the stage's goal gimmick is
// a NormalGoalGimmick, and otherwise falls back to Goal as well.
void BaseState::EnterGoal() {
    if (!_model->IsPlayer) {
        _model->SetState(CharacterStateType::Goal);
        return;
    }
    auto stage = StageManager::I();
    auto goal = stage ? stage->GoalGimmick : engine::Ref<BaseGoalGimmick>();
    auto normal = goal ? goal.as<NormalGoalGimmick>() : engine::Ref<NormalGoalGimmick>();
    if (!normal) {
        _model->SetState(CharacterStateType::Goal);
        return;
    }
    _model->NormalGoalGimmick = normal;
    _model->SetState(CharacterStateType::GoalNormal);
}

// Short cuts and needle traps are put in the model before the item reacts to the hit, so code run
// by OnHitCharacter or by the item effect can already find them there.
void BaseState::EnterItem(engine::Ref<ItemBase> item) {
    if (!item) return;
    const ItemType type = item->GetItemType();
    if (type == ItemType::ShortCut) _model->ShortCutItem = item.as<ShortCutItem>();
    if (type == ItemType::NeedleTrap) _model->NeedleTrapItem = item.as<NeedleTrapItem>();
    item->OnHitCharacter(_view, _model);
    _model->SetInvokeItemEffect(type, item);
}

void BaseState::ExitItem(engine::Ref<ItemBase> item) {
    if (item) item->OnExitCharacter(_view, _model);
}

// Takes only the runner's own or neutral blocks that are unused, and only below the carry limit.
// The count rises after the move has finished, not on contact.
engine::Task<void> BaseState::EnterBlock(engine::Ref<Block> block) {
    if (!block) co_return;
    const int owner = block->CharacterID;
    if (owner != _model->CharacterID && owner != GlobalParameter::NoneCharacterID) co_return;
    if (block->IsUsed.value()) co_return;
    if (_model->BlockCount.value() >= _model->LimitBlockCount) co_return;
    if (_model->IsPlayer) {
        if (auto audio = QFAudioManager::I()) audio->PlaySE("item", false);
        if (auto vibrate = QFVibrateManager::I()) vibrate->PlayVibrate(VibrateType::Selection);
    }
    auto blocks = BlockManager::I();
    if (!blocks) co_return;
    // This copy of the shared pointer keeps the model alive while the coroutine is suspended in
    // the move.
    auto model = _model;
    auto move = blocks->Move(block, _transform);
    co_await std::move(move);
    if (model->IsPlayer) {
        model->IncreaseBlockCount();
        co_return;
    }
    const int a = engine::Random::stream("npc.pickup").rangeInt(1, 100);
    // The draw is compared as a fraction: at a rate of 0.5, a draw of 50 gives 0.50 and counts,
    // while 51 gives 0.51 and does not. The lowest draw is 1, so a rate of 0 never gains. The
    // block has made its move in either case.
    if (static_cast<float>(a) / 100.0f <= _pickUpRate) model->IncreaseBlockCount();
}

void BaseState::AdsFlagAction() {
    auto gimmick = _model->CurrentGimmick;
    if (!gimmick || !gimmick->IsAdsFlag) return;
    // Cleared before anything is shown, so one flag acts once. NPCs also clear and hide the flag
    // of their gimmick, but the coins and the ad are for the player.
    gimmick->IsAdsFlag = false;
    gimmick->HideAdsFlag();
    if (!_model->IsPlayer) return;
    ShowCoinEffect();
    ShowInterstitial();
}

void BaseState::ShowCoinEffect() {
    auto ab = Service::ABTest();
    if (!ab || !ab->IsShowCoinEffectAfterFlag()) return;
    auto prefab = RaceResources::LoadTemplate(TemplateKind::Effect,
                                              std::string(ResourcesData::EffectPath) + "CoinEffect");
    auto effect = engine::instantiate(prefab, transform().ref());
    if (!effect) return;
    // The effect is a child of the runner, so this is an offset of 2.5 units up in the runner's
    // own space and it follows the runner.
    effect->transform().setLocalPosition({0.0f, 2.5f, 0.0f});
    engine::destroy(effect, 1.0);
}

void BaseState::ShowInterstitial() {
    auto ad = Service::Ad();
    if (!ad) return;
    // The race is frozen before the ad is requested, and the first two callbacks both set the
    // scale to 1, not to the value it had before. Without an ad service the function returns
    // above, so time is not stopped with nothing to restart it.
    engine::Time::setTimeScale(0.0);
    ad->ShowFullScreenAd([] { engine::Time::setTimeScale(1.0); }, [] { engine::Time::setTimeScale(1.0); },
                         [] {
                             if (auto analytics = Service::Analytics()) {
                                 analytics->SendInGameInter(game::race::CurrentStageNum());
                                 analytics->SendInterType(InterType::InGameFlag);
                             }
                         });
}

void BaseState::ScaleBlock() {
    if (!_model->IsPlayer) return;
    if (auto blocks = BlockManager::I()) blocks->ScaleBlocksLoop(_model);
}

// The first draw picks Skate4 outright at 0.05 or below; otherwise a second draw supplies the
// number put after "Skate".
std::string BaseState::GetSkateAnimStateName() {
    auto& rng = engine::Random::stream("ui");
    if (rng.value01() <= 0.05f) return "Skate4";
    return "Skate" + std::to_string(rng.rangeInt(1, 4));
}
