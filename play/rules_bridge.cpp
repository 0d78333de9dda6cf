// Between the scene and the game session: the game started on the board the builder built, each move
// handed to the session and its answer shown.
#include <algorithm>
#include <utility>
#include <vector>

#include "board/block_creater.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"

namespace {

// The game the built board starts: its numbers (a restored game's), the mode's cap and prices, and the
// score saved with a restored game.
rules::State StartingGame(const NormalGridCreater* grids, const ModeSettings& settings,
                          const engine::SettingsStore& store) {
    rules::State game;
    game.board = GlobalValue::Hexagon() ? rules::Board::Hexagon : rules::Board::Square;
    if (grids)
        for (int id = 0; id < rules::kCells; ++id)
            if (int number = grids->NumberAt(id); number > 0)
                game.number[static_cast<size_t>(id)] = static_cast<int8_t>(number);
    game.cap = settings.numberCap;
    game.prices = {settings.hammerPrice, settings.refreshPrice, settings.withdrawPrice};
    bool hex = game.board == rules::Board::Hexagon;
    game.score = GlobalValue::ISPLAYING ? store.GetInt(hex ? CommonConstants::CURRENT_HEX_POINTS
                                                           : CommonConstants::CURRENT_RECT_POINTS)
                                        : 0;
    game.best = store.GetInt(hex ? CommonConstants::BEST_HEX_POINTS : CommonConstants::BEST_RECT_POINTS);
    return game;
}

// The game screen's counters follow the move as it plays: the earned coins are held back until their
// flights start, the points until their merges score.
void ShowDecided(PlayScreen& screen, const rules::State& before, const rules::State& after,
                 const rules::Events& events) {
    int earned = 0;
    for (const rules::Event& e : events) {
        if (const auto* chain = std::get_if<rules::ChainCoins>(&e))
            earned += chain->coins;
        else if (const auto* points = std::get_if<rules::PointCoins>(&e))
            earned += points->coins;
    }
    screen.CoinsComing(earned);
    screen.PointsComing(after.score - before.score);
}

}  // namespace

void NormalGameController::BoardBuilt(const ModeSettings& settings) {
    NormalGridCreater* grids = stage_.grids;
    // A line's first ceiling is its top cell; a restored board's lines may be filled below it.
    upkeep_.currLimitationPosYs = grids->LinePosY;
    engine::SettingsStore& store = engine()->store();
    bool hex = GlobalValue::Hexagon();
    LoadManager* loader = LoadManager::Instance();
    GameSession::Slot slot;
    slot.store = &store;
    slot.data = &engine()->data();
    slot.files = &engine()->files();
    slot.file = hex ? LoadManager::HexGameDataPath[0] : LoadManager::RectGameDataPath[0];
    if (hex)
        slot.hexRecord = loader ? &loader->HexGameDataList : &ownHexRecord_;
    else
        slot.rectRecord = loader ? &loader->RectGameDataList : &ownRectRecord_;
    slot.cellRecords = hex ? grids->CurrentHexGridData : grids->CurrentGridData;
    slot.maySave = [loader](const std::string& file) { return !loader || loader->MaySave(file); };
    slot.notSaved = [this] { Saved(false); };
    session_.Begin(std::move(slot), StartingGame(grids, settings, store));
    screen().StartPrices(settings);
    if (hex) {
        upkeep_.UpdateGridBoundarys();
        upkeep_.UpdateLimitationPosys();
    } else {
        if (grids->IsPlaying)
            upkeep_.UpdateRectLimitationPosys();
        upkeep_.UpdateRectGridBoundarys();
    }
}

void NormalGameController::TakeGame(const rules::State& state) {
    session_.Take(state);
    upkeep_.ShowGameCells(session_.Game());
}

void NormalGameController::PieceShown(const Block& piece) {
    session_.ShowPiece(stage_.blocks ? stage_.blocks->CurrentBlockData : nullptr);
    upkeep_.DrawPieceStrips<RectOps>(piece);
}

void NormalGameController::PieceShown(const HexBlock& piece) {
    session_.ShowPiece(stage_.blocks ? stage_.blocks->CurrentHexBlockData : nullptr);
    upkeep_.DrawPieceStrips<HexOps>(piece);
}

void NormalGameController::NoMoveLeft() {
    GameOver = true;
    // A hammer strike waiting for the move's end has no game left to strike.
    tools_.ForgetWaitingStrike();
    std::shared_ptr<const BlockData> shown;
    if (stage_.blocks)
        shown = GlobalValue::Hexagon() ? stage_.blocks->CurrentHexBlockData : stage_.blocks->CurrentBlockData;
    session_.NoPieceFits(std::move(shown));
}

void NormalGameController::PieceReady(bool isUseTool) {
    Saved(session_.Finish(!isUseTool));
    // The hammer armed when a drop was let go strikes at the finger once the drop has played.
    tools_.StrikeWaiting();
}

MovePlan NormalGameController::Decide(const rules::Move& move) {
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
        ShowDecided(screen(), before, session_.Game(), decision.events);
    }
    return plan;
}

MovePlan NormalGameController::DecidePasses(uint64_t candidates) {
    rules::State before = session_.Game();
    GameSession::Decision decision =
        session_.PlayPasses(candidates, playback_.ContinuousTimes, playback_.useTool);
    MovePlan plan = PlanOf(decision.events);
    plan.busy = decision.movePlaying;
    if (decision.taken()) {
        Saved(decision.saved);
        ShowDecided(screen(), before, session_.Game(), decision.events);
    }
    return plan;
}
