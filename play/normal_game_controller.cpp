#include "play/normal_game_controller.h"

#include "ads/inter_timing.h"
#include "ads/native_activity.h"
#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "board/save_manager.h"
#include "board/saved_game_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/single_instance.h"
#include "play/board_ops.h"
#include "rules/board_geometry.h"

namespace {

engine::Color StripColor(int number, const engine::SpriteRenderer* tile) {
    if (number == 9)
        return GlobalValue::NineBoundaryColor;
    return tile ? tile->color : engine::Color{};
}

void SetStrip(engine::SpriteRenderer* strip, bool shown, engine::Color color) {
    if (!strip)
        return;
    strip->visible = shown;
    if (shown)
        strip->color = color;
}

}  // namespace

void NormalGameController::Awake() {
    engine::ClaimInstance(mInstance, *this);
}

void NormalGameController::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

void NormalGameController::Start() {
    if (engine()->store().GetInt("IsTutorial") != 0) {
        OnlyRotate = false;
        IsTutorial = false;
        if (OstraLib::InterTiming::Instance)
            OstraLib::InterTiming::Instance->InterShowTiming("MainEnter");
    } else {
        IsTutorial = true;
    }
    SetActive();
}

void NormalGameController::SetActive() {
    blocks_ = NormalBlockCreater::instance();
    grids_ = NormalGridCreater::instance();
    if (!blocks_ || !grids_) {
        // A controller outside a live game has nothing to play: it takes no touches and binds no tools.
        engine::Log("--play controller without a board or a piece creator");
        return;
    }
    blocks_->Host = this;
    grids_->Host = this;
    if (WithdrawHistory().size() == 1)
        UpdateWithdrawButton();
    if (GlobalValue::Gamemode == GameMode::Hexagon)
        HexGameControlHandler = [this] { HexRotateGameControl(); };
    else
        RectGameControlHandler = [this] { RectRotateGameControl(); };
    BindToolButtons();
    if (IsTutorial) {
        screen().StartTutorialHints(*node().parent());
        SetGameButtonsInteractable(false);
    }
}

void NormalGameController::BoardStarting() {
    screen().SetToolButtonsInteractable(true);
}

void NormalGameController::BoardBuilt(const ModeSettings& settings) {
    bool hex = GlobalValue::Hexagon();
    // A line's first ceiling is its top cell; a restored board's lines may be filled below it.
    currLimitationPosYs = grids_->LinePosY;
    StartGame(settings);
    screen().StartPrices(settings);
    if (hex) {
        UpdateGridBoundarys();
        UpdateLimitationPosys();
    } else {
        if (grids_->IsPlaying)
            UpdateRectLimitationPosys();
        UpdateRectGridBoundarys();
    }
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
        pieceLookPlaying_ = false;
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

void NormalGameController::PieceSettled() {
    screen().SetToolButtonsInteractable(true);
}

bool NormalGameController::InputFree() const {
    return !session_.MovePlaying() && !pieceLookPlaying_ && !screen().InputHeld();
}

void NormalGameController::Update() {
    if (!GameOver && InputFree() && !gameEnded) {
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

engine::Vec2 NormalGameController::FingerWorld() const {
    engine::Engine& eng = *engine();
    engine::Node* cameraNode = eng.scene().Find("Main Camera");
    const engine::Touch& touch = eng.input.GetTouch(0);
    return cameraNode->Get<engine::Camera>()->ScreenToWorld(touch.position, eng.screenSize());
}

template <class Ops>
void NormalGameController::DrawCeilings() {
    if (!grids_)
        return;
    const rules::Geometry& geometry = rules::GeometryOf(Ops::kBoard);
    auto& cells = Ops::Cells(*grids_);
    for (size_t line = 0; line < geometry.fromTop.size(); ++line) {
        const typename Ops::Cell* lowest = nullptr;
        bool found = false;
        for (int8_t id : geometry.fromTop[line]) {
            const typename Ops::Cell& cell = cells[static_cast<size_t>(id)];
            lowest = &cell;
            if (cell.GridStatus == 0) {
                currLimitationPosYs[line] = Ops::CeilingY(cell);
                found = true;
                break;
            }
        }
        if (!found && lowest)
            currLimitationPosYs[line] = Ops::CeilingY(*lowest) + Ops::FullLineDrop();
    }
}

void NormalGameController::UpdateLimitationPosys() {
    DrawCeilings<HexOps>();
}

void NormalGameController::UpdateRectLimitationPosys() {
    DrawCeilings<RectOps>();
}

template <class Ops>
void NormalGameController::DrawGridStrips() {
    if (!grids_)
        return;
    for (auto& cell : Ops::Cells(*grids_)) {
        for (int d = 0; d < Ops::kDirections; ++d) {
            engine::SpriteRenderer* strip = cell.BoundaryRenderers[static_cast<size_t>(d)];
            if (cell.GridStatus == 0) {
                SetStrip(strip, false, {});
                continue;
            }
            const typename Ops::Cell* next = Ops::Neighbour(*grids_, cell, d);
            if (!next)
                continue;
            bool same = next->GridStatus == 1 && next->Number == cell.Number;
            SetStrip(strip, same, StripColor(cell.Number, cell.GridSpriteRenderer));
        }
    }
}

void NormalGameController::UpdateGridBoundarys() {
    DrawGridStrips<HexOps>();
}

void NormalGameController::UpdateRectGridBoundarys() {
    DrawGridStrips<RectOps>();
}

template <class Ops>
void NormalGameController::DrawPieceStrips(const typename Ops::Piece& piece) {
    size_t cells = std::min(Ops::PieceCells(piece), piece.BoundaryRenderersList.size());
    for (size_t i = 0; i < cells; ++i) {
        auto [x, y] = Ops::PieceCellAt(piece, i);
        int number = Ops::PieceNumber(piece, i);
        for (size_t d = 0; d < static_cast<size_t>(Ops::kDirections); ++d) {
            std::pair<int, int> next{x + Ops::kPieceSteps[d][0], y + Ops::kPieceSteps[d][1]};
            for (size_t j = 0; j < cells; ++j)
                if (j != i && Ops::PieceCellAt(piece, j) == next && Ops::PieceNumber(piece, j) == number)
                    SetStrip(piece.BoundaryRenderersList[i][d], true,
                             StripColor(number, piece.GridSpriteRenderers[i]));
        }
    }
}

template void NormalGameController::DrawPieceStrips<HexOps>(const HexBlock&);
template void NormalGameController::DrawPieceStrips<RectOps>(const Block&);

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

void NormalGameController::Vibrate() {
    OstraLib::NativeActivity::Instance()->Call("StartShock", std::vector<int64_t>{1, 20}, int32_t{-1});
}
