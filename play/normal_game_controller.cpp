#include "play/normal_game_controller.h"

#include "ads/inter_timing.h"
#include "board/block_creater.h"
#include "board/global_value.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"
#include "play/board_theme.h"

void NormalGameController::Awake() {
    engine::ClaimInstance(mInstance, *this);
}

void NormalGameController::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

void NormalGameController::Start() {
    // The stored value reads opposite to the member: nonzero means an ordinary game, zero starts
    // the tutorial.
    if (engine()->store().GetInt("IsTutorial") != 0) {
        OnlyRotate = false;
        IsTutorial = false;
        if (OstraLib::InterTiming::Instance)
            OstraLib::InterTiming::Instance->InterShowTiming("MainEnter");
    } else {
        IsTutorial = true;
    }
    // Comes after IsTutorial is settled, because SetActive reads it to start the hints and lock
    // the buttons.
    SetActive();
}

void NormalGameController::SetActive() {
    stage_.blocks = NormalBlockCreater::instance();
    stage_.grids = NormalGridCreater::instance();
    if (!stage_.blocks || !stage_.grids) {
        // A controller outside a live game has nothing to play: it takes no touches and binds no tools.
        engine::Log("--play controller without a board or a piece creator");
        return;
    }
    stage_.blocks->Host = this;
    stage_.grids->Host = this;
    if (WithdrawHistory().size() == 1)
        UpdateWithdrawButton();
    if (GlobalValue::Gamemode == GameMode::Hexagon)
        HexGameControlHandler = [this] { drag_.HexRotateGameControl(); };
    else
        RectGameControlHandler = [this] { drag_.RectRotateGameControl(); };
    tools_.BindToolButtons();
    if (IsTutorial) {
        screen().StartTutorialHints(*node().parent());
        SetGameButtonsInteractable(false);
    }
}

void NormalGameController::BoardStarting() {
    screen().SetToolButtonsInteractable(true);
}

void NormalGameController::FirstPieceComing() {
    screen().StartScore();
}

void NormalGameController::PieceObjectGone(const engine::Node* pieceObj) {
    if (CurrBlockObj == pieceObj)
        CurrBlockObj = nullptr;
    // A piece that goes takes its flight back to the slot with it, and the wait for that flight.
    if (LastBlockObj == pieceObj) {
        LastBlockObj = nullptr;
        stage_.pieceLookPlaying = false;
    }
}

void NormalGameController::PieceGone(const Block* piece) {
    if (CurrentChosenBlock == piece)
        CurrentChosenBlock = nullptr;
}

void NormalGameController::PieceGone(const HexBlock* piece) {
    if (CurrentChosenHexBlock == piece)
        CurrentChosenHexBlock = nullptr;
}

// Goes straight to the screen, so the tutorial's lock in SetGameButtonsInteractable does not apply
// to the tool buttons.
void NormalGameController::PieceSettled() {
    screen().SetToolButtonsInteractable(true);
}

bool NormalGameController::InputFree() const {
    return !session_.MovePlaying() && !stage_.pieceLookPlaying && !screen().InputHeld();
}

void NormalGameController::Update() {
    if (!GameOver && InputFree() && !gameEnded_) {
        auto& handler =
            GlobalValue::Gamemode == GameMode::Hexagon ? HexGameControlHandler : RectGameControlHandler;
        if (handler)
            handler();
    }
    if (GameOver) {
        GameOver = false;
        engine()->routines.DelayedCall(
            0.5f, [this] { TheGameOver(); }, &node());
    }
}

// The tutorial keeps the game screen's buttons locked until its last step, whatever a move's end says.
void NormalGameController::SetGameButtonsInteractable(bool interactable) {
    screen().SetGameButtonsInteractable(interactable && !IsTutorial);
}

// A saved game that could not be read is never written over: this game plays on unsaved. Either way, and
// when the disk refuses the write, the player hears of it once per game screen.
void NormalGameController::Saved(bool written) {
    UpdateWithdrawButton();
    if (written || cannotSaveTold_)
        return;
    cannotSaveTold_ = true;
    engine::LogWarning("{} is not saved", GlobalValue::Hexagon() ? LoadManager::HexGameDataPath[0]
                                                                 : LoadManager::RectGameDataPath[0]);
    screen().PopTip("本局无法保存", "Game not saved");
}

void NormalGameController::UpdateWithdrawButton() {
    screen().SetWithdrawInteractable(WithdrawHistory().size() > 1);
}

void NormalGameController::ChangeGridTheme() {
    NormalGridCreater* grids = NormalGridCreater::instance();
    NormalBlockCreater* blocks = NormalBlockCreater::instance();
    if (grids && blocks)
        RecolourBoard(*grids, *blocks);
}
