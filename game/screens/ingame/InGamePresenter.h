#pragma once
// The flow of one "InGame" scene, from its first frame to its result: builds the stage, decides
// whether the home panel waits for the player or the race starts by itself (the auto-next
// variant), books the race's result and runs the result sequence that ends with the next load of
// "InGame". What must outlive the scene lives in StageService and the player profile.
//
// A scene has one result: the first "Clear" or "GameOver" message on the broker is booked and
// runs its sequence; later ones (the debug menu's, a second race message) are ignored, so a
// result is never paid twice. When the sequence loads the next "InGame" it tells InGameResults
// what the result paid.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoad.h"
#include "engine/task/Task.h"
#include "game/screens/ingame/InGameModel.h"
#include "game/screens/ingame/ResultType.h"

class InGameView;

class InGamePresenter : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<InGameView> _view;

    void Init();
    void Bind();
    void ShowHomePanel();
    engine::Task<void> StartAsync();
    void ClearAction();
    void GameOverAction();
    engine::Task<void> ClearAsync();
    engine::Task<void> GameOverAsync();
    engine::Task<void> AutoNextClearAsync();

    // Empty until Init has built the stage.
    const InGameModel* Model() const { return _model ? &*_model : nullptr; }
    // The result this scene booked, once a result message came.
    std::optional<ResultType> BookedResult() const { return _booked; }
    // What the booked result has paid so far.
    int PaidCoins() const;

protected:
    // The scene start: time scale 1, race state Ready, the wallet, the bottom banner when the ad
    // SDK is up, BonusRate 1, then Init.
    void start() override;

private:
    void OnResultMessage(const std::string& topic);
    // Tells InGameResults (once) and loads the next "InGame" at the end of this frame.
    engine::SceneLoad LoadNextInGame();
    // The session reward when it waits and the sequence shows it.
    engine::Task<void> SessionRewardIfStandBy(bool enabled);
    const StageOrderDTO& Order() const { return _model->Order; }

    std::optional<InGameModel> _model;
    std::optional<ResultType> _booked;
    int _resultStage = 0;
    int _autoNextPaid = 0;
    bool _told = false;
};
