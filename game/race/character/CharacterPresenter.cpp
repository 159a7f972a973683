/*
 * Builds a runner and connects its model to the view, the blocks and the frame loop. Init creates
 * the model, hands it to the effects and states through StateArguments, and enters Ready by hand.
 * Bind then subscribes to the model, so that from there on a setter call on the model is enough to
 * switch states, change the look or swap the visible blocks. The frame subscription feeds input to
 * whichever state is current.
 */
#include "game/race/character/CharacterPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/rx/FrameStreams.h"
#include "game/race/block/BlockManager.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/StateArguments.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/item/gate/GateItemEffect.h"
#include "game/race/item/needle/NeedleTrapItemEffect.h"
#include "game/race/item/shortcut/ShortCutItemEffect.h"
#include "game/race/item/speedup/SpeedUpItemEffect.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/stage/StageManager.h"
#include "game/race/state/BaseState.h"
#include "game/race/state/RegisterStates.h"
#include "game/race/steering/CharacterCollider.h"
#include "game/race/steering/CharacterInput.h"
#include "game/race/view/CharacterView.h"

void CharacterPresenter::Init(int id, const std::string& charaName, const std::optional<NpcDTO>& npcDto) {
    Model = std::make_shared<CharacterModel>();
    Model->CharacterID = id;
    Model->CharacterName = charaName;
    // Id 0 is the player. The flag is set this early because the block limit and the choice of
    // tuning row below depend on it.
    Model->IsPlayer = id == 0;

    _view = getComponent<CharacterView>();
    if (_view) {
        _view->Init(id, charaName);
        if (_view->SkinRoot)
            if (auto collider = _view->SkinRoot->gameObject().getComponent<CharacterCollider>())
                collider->Init(Model);
    }
    // A row passed for the player is ignored, so the player's limit and speeds come from the
    // parameters. The limit is computed after this because it reads the row.
    if (!Model->IsPlayer) Model->NpcDto = npcDto;
    Model->SetLimitBlockCount();

    auto controller = getComponent<engine::CharacterController>();
    auto agent = getComponent<engine::NavAgent>();
    auto animator = gameObject().addComponent<CharacterAnimator>();
    animator->Init();

    // Built once the model and the component handles are gathered, since effects and states
    // receive these same values. A component that the object lacks is passed on as an empty
    // handle.
    const StateArguments arguments(Model, controller, animator, _view, agent);

    auto addEffect = [&](ItemType type, std::shared_ptr<ItemsEffectBase> effect) {
        // Initialize comes first because the pointer is moved into the model on the next step.
        effect->Initialize(arguments);
        Model->AddItemEffect(type, std::move(effect));
    };
    addEffect(ItemType::SpeedUp, std::make_shared<SpeedUpItemEffect>());
    addEffect(ItemType::ShortCut, std::make_shared<ShortCutItemEffect>());
    addEffect(ItemType::NeedleTrap, std::make_shared<NeedleTrapItemEffect>());
    addEffect(ItemType::Gate, std::make_shared<GateItemEffect>());

    // Must come before Ready is requested: SetState refuses a type with no registered state and
    // would leave CurrentState empty.
    game::race::RegisterStates(gameObject(), *Model, arguments);

    Model->SetState(CharacterStateType::Ready);
    // Ready is already the property's initial value and Bind has not subscribed yet, so no
    // subscriber would start this state; it is started directly.
    if (Model->CurrentState) Model->CurrentState->OnStart();
    if (_view) _view->Animator = animator;
}

void CharacterPresenter::SetCurrentStageInfo() {
    auto stage = StageManager::I();
    if (!stage) return;
    const int level = Model->FieldLevel.value();
    // The level is an index into the stage's fields. Outside the list, CurrentField keeps its
    // earlier value.
    if (level >= 0 && level < static_cast<int>(stage->FieldList.size()))
        Model->CurrentField = stage->FieldList[static_cast<size_t>(level)];
    // Picks the runner's own gimmicks in stage order, so the level below counts among these alone.
    // With owners 0, 1, 0, 1 in the stage list, runner 1 at level 1 gets the fourth entry. The
    // list is appended to without being cleared, so this step belongs to set-up and runs once per
    // runner.
    for (const auto& gimmick : stage->GimmickList)
        if (gimmick && gimmick->CharacterID == Model->CharacterID) Model->MyGimmickList.push_back(gimmick);
    if (level >= 0 && level < static_cast<int>(Model->MyGimmickList.size()))
        Model->CurrentGimmick = Model->MyGimmickList[static_cast<size_t>(level)];
}

void CharacterPresenter::InitInput() {
    auto input = gameObject().addComponent<CharacterInput>();
    Model->Input = input;
    input->Init(Model);
}

void CharacterPresenter::Bind() {
    // The current value is skipped because Init has already started Ready; otherwise it would
    // start twice.
    Model->CurrentStateType
        .subscribeSkipCurrent([this](const CharacterStateType&) {
            // The old state ends before the new one starts, so its clean-up cannot undo what the
            // new state sets up.
            if (auto previous = Model->PreviousState) previous->OnEnd();
            if (auto current = Model->CurrentState) current->OnStart();
        })
        .addTo(*this);

    engine::rx::everyUpdate()
        .subscribe([this](int64_t) {
            // Checked every frame, so states get no updates while the race is not playing, though
            // state changes still run their end and start.
            auto manager = InGameManager::I();
            if (!manager || !manager->IsPlaying()) return;
            auto current = Model->CurrentState;
            if (!current) return;
            // Without an input component the state is still updated, with a zero direction.
            const engine::Vec2 dir = Model->Input ? Model->Input->GetInput() : engine::Vec2(0.0f, 0.0f);
            current->OnUpdate(dir);
        })
        .addTo(*this);

    Model->BlockCount
        .subscribeSkipCurrent([this](const int& count) {
            if (!_view) return;
            _view->ChangeModel(count);
            _view->ChangeSkinScale(count);
        })
        .addTo(*this);

    // The initial level triggers nothing here; only later changes swap blocks. PrevFieldLevel is
    // already the old level at this point because SetFieldLevel stores it before notifying.
    Model->FieldLevel
        .subscribeSkipCurrent([this](const int& level) {
            if (auto blocks = BlockManager::I()) {
                blocks->HideBlocks(Model->CharacterID, Model->PrevFieldLevel);
                blocks->ShowBlocks(Model->CharacterID, level);
            }
            // The player's progress sets the NPCs' tuning: an NPC changing level swaps its own
            // blocks but leaves the others' rows alone.
            if (Model->IsPlayer)
                if (auto characters = CharacterManager::I()) characters->UpdateAllNpcParameter(level);
        })
        .addTo(*this);
}

void CharacterPresenter::UpdateNpcDto(const NpcDTO& npcDto) {
    if (Model->IsPlayer) return;
    // The row is stored first because the new limit is read from it.
    Model->NpcDto = npcDto;
    Model->SetLimitBlockCount();
}

void CharacterPresenter::onDestroy() {
    // The model is empty if the object is destroyed before Init has run.
    if (Model) Model->Release();
}
