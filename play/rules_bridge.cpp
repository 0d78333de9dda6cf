// Between the scene and the game session: the game started on the board the builder built, each move
// handed to the session and its answer shown.
#include <algorithm>
#include <utility>
#include <vector>

#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"

namespace {

rules::Board RulesBoard() {
    return GlobalValue::Hexagon() ? rules::Board::Hexagon : rules::Board::Square;
}

}  // namespace

void NormalGameController::StartGame(const ModeSettings& settings) {
    rules::State game;
    game.board = RulesBoard();
    if (grids_)
        for (int id = 0; id < rules::kCells; ++id)
            if (int number = grids_->NumberAt(id); number > 0)
                game.number[static_cast<size_t>(id)] = static_cast<int8_t>(number);
    game.cap = settings.numberCap;
    game.prices = {settings.hammerPrice, settings.refreshPrice, settings.withdrawPrice};
    // A restored game goes on from the score saved with it.
    engine::SettingsStore& store = engine()->store();
    bool hex = game.board == rules::Board::Hexagon;
    game.score = GlobalValue::ISPLAYING ? store.GetInt(hex ? CommonConstants::CURRENT_HEX_POINTS
                                                           : CommonConstants::CURRENT_RECT_POINTS)
                                        : 0;
    game.best = store.GetInt(hex ? CommonConstants::BEST_HEX_POINTS : CommonConstants::BEST_RECT_POINTS);
    // Without start-up's records the game saves from records of its own.
    LoadManager* loader = LoadManager::Instance();
    GameSession::Slot slot;
    slot.store = &store;
    slot.data = &engine()->data();
    slot.file = hex ? LoadManager::HexGameDataPath[0] : LoadManager::RectGameDataPath[0];
    if (hex)
        slot.hexRecord = loader ? &loader->HexGameDataList : &ownHexRecord_;
    else
        slot.rectRecord = loader ? &loader->RectGameDataList : &ownRectRecord_;
    if (grids_)
        slot.cellRecords = hex ? grids_->CurrentHexGridData : grids_->CurrentGridData;
    slot.maySave = [loader](const std::string& file) { return !loader || loader->MaySave(file); };
    session_.Begin(std::move(slot), game);
}

void NormalGameController::TakeGame(const rules::State& state) {
    session_.Take(state);
    ShowGameCells();
}

void NormalGameController::ShowGameCells() {
    if (!grids_)
        return;
    const rules::State& game = session_.Game();
    auto show = [&game](auto& cells) {
        for (auto& cell : cells) {
            int number = game.number[static_cast<size_t>(cell.GridID)];
            cell.GridStatus = number > 0 ? 1 : 0;
            cell.Number = number > 0 ? number : -1;
            cell.TempGridStatus = 0;
            ShowCellLook(cell);
        }
    };
    if (game.board == rules::Board::Hexagon)
        show(grids_->HexagonGridList);
    else
        show(grids_->GridList);
}

void NormalGameController::PieceShown(const Block& piece) {
    session_.ShowPiece(blocks_ ? blocks_->CurrentBlockData : nullptr);
    DrawPieceStrips<RectOps>(piece);
}

void NormalGameController::PieceShown(const HexBlock& piece) {
    session_.ShowPiece(blocks_ ? blocks_->CurrentHexBlockData : nullptr);
    DrawPieceStrips<HexOps>(piece);
}

void NormalGameController::NoMoveLeft() {
    GameOver = true;
    // A hammer strike waiting for the move's end has no game left to strike.
    pendingStrike_.reset();
    std::shared_ptr<const BlockData> shown;
    if (blocks_)
        shown = GlobalValue::Hexagon() ? blocks_->CurrentHexBlockData : blocks_->CurrentBlockData;
    session_.NoPieceFits(std::move(shown));
}

void NormalGameController::PieceReady(bool isUseTool) {
    Saved(session_.Finish(!isUseTool));
    // The hammer armed when a drop was let go strikes at the finger once the drop has played.
    if (std::optional<engine::Vec2> strike = std::exchange(pendingStrike_, std::nullopt))
        UseHammerTool(*strike);
}

void NormalGameController::TurnGame() {
    session_.Play(rules::Turn{});
}

MovePlan NormalGameController::Resolve(const rules::Move& move) {
    rules::State before = session_.Game();
    GameSession::Decision decision = session_.Play(move);
    MovePlan plan = PlanOf(decision.events);
    if (decision.movePlaying) {
        // Another move still plays; nothing changed.
        plan.busy = true;
        return plan;
    }
    if (!decision.refused) {
        Saved(decision.saved);
        ShowDecided(before, decision.events);
    }
    return plan;
}

MovePlan NormalGameController::ResolvePasses(uint64_t candidates) {
    rules::State before = session_.Game();
    GameSession::Decision decision = session_.PlayPasses(candidates, ContinuousTimes, useTool);
    MovePlan plan = PlanOf(decision.events);
    plan.busy = decision.movePlaying;
    if (decision.taken()) {
        Saved(decision.saved);
        ShowDecided(before, decision.events);
    }
    return plan;
}

// The game screen's counters follow the move as it plays: the earned coins are held back until their
// flights start, the points until their merges score.
void NormalGameController::ShowDecided(const rules::State& before, const rules::Events& events) {
    int earned = 0;
    for (const rules::Event& e : events) {
        if (const auto* chain = std::get_if<rules::ChainCoins>(&e))
            earned += chain->coins;
        else if (const auto* points = std::get_if<rules::PointCoins>(&e))
            earned += points->coins;
    }
    screen().CoinsComing(earned);
    screen().PointsComing(session_.Game().score - before.score);
}
