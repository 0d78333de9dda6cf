// Between the scene and the rules: the game the controller keeps, each move asked of the rules on it and
// their result kept at once.
#include <algorithm>
#include <utility>
#include <vector>

#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/coin_balance.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"
#include "rules/apply.h"

namespace {

rules::Board RulesBoard() {
    return GlobalValue::Hexagon() ? rules::Board::Hexagon : rules::Board::Square;
}

// The piece of a piece record, in its first turn; none for a record that is not a whole piece.
rules::Piece PieceOf(const BlockData* record, rules::Board board) {
    rules::Piece piece;
    if (!record || record->BlockTypeIndex < 1 || record->BlockTypeIndex > rules::kShapes)
        return piece;
    piece.shape = static_cast<int8_t>(record->BlockTypeIndex);
    if (static_cast<int>(record->NumberArray.size()) != piece.CellCount(board))
        return {};
    for (size_t k = 0; k < record->NumberArray.size(); ++k)
        piece.numbers[k] = static_cast<int8_t>(record->NumberArray[k]);
    return piece;
}

bool Refused(const rules::Events& events) {
    return std::any_of(events.begin(), events.end(),
                       [](const rules::Event& e) { return std::holds_alternative<rules::Refused>(e); });
}

bool DrawsAPiece(const rules::Events& events) {
    return std::any_of(events.begin(), events.end(), [](const rules::Event& e) {
        return std::holds_alternative<rules::NewPiece>(e) || std::holds_alternative<rules::GameOver>(e);
    });
}

}  // namespace

void NormalGameController::StartGame(const ModeSettings& settings) {
    game_ = {};
    game_.board = RulesBoard();
    if (grids_)
        for (int id = 0; id < rules::kCells; ++id)
            if (int number = grids_->NumberAt(id); number > 0)
                game_.number[static_cast<size_t>(id)] = static_cast<int8_t>(number);
    game_.cap = settings.numberCap;
    game_.prices = {settings.hammerPrice, settings.refreshPrice, settings.withdrawPrice};
    // A restored game goes on from the score saved with it.
    engine::SettingsStore& store = engine()->store();
    bool hex = game_.board == rules::Board::Hexagon;
    game_.score = GlobalValue::ISPLAYING ? store.GetInt(hex ? CommonConstants::CURRENT_HEX_POINTS
                                                            : CommonConstants::CURRENT_RECT_POINTS)
                                         : 0;
    game_.best = store.GetInt(hex ? CommonConstants::BEST_HEX_POINTS : CommonConstants::BEST_RECT_POINTS);
    game_.coins = CoinBalance::Get();
    history_.clear();
}

void NormalGameController::TakeGame(const rules::State& state) {
    game_ = state;
    ShowGameCells();
}

void NormalGameController::ShowGameCells() {
    if (!grids_)
        return;
    auto show = [this](auto& cells) {
        for (auto& cell : cells) {
            int number = game_.number[static_cast<size_t>(cell.GridID)];
            cell.GridStatus = number > 0 ? 1 : 0;
            cell.Number = number > 0 ? number : -1;
            cell.TempGridStatus = 0;
            ShowCellLook(cell);
        }
    };
    if (game_.board == rules::Board::Hexagon)
        show(grids_->HexagonGridList);
    else
        show(grids_->GridList);
}

void NormalGameController::PieceShown(const Block& piece) {
    game_.piece = PieceOf(blocks_ ? blocks_->CurrentBlockData.get() : nullptr, game_.board);
    game_.gameOver = false;
    DrawPieceStrips<RectOps>(piece);
}

void NormalGameController::PieceShown(const HexBlock& piece) {
    game_.piece = PieceOf(blocks_ ? blocks_->CurrentHexBlockData.get() : nullptr, game_.board);
    game_.gameOver = false;
    DrawPieceStrips<HexOps>(piece);
}

void NormalGameController::NoMoveLeft() {
    GameOver = true;
    game_.piece = {};
    game_.gameOver = true;
}

void NormalGameController::TurnGame() {
    rules::History none;
    rules::SeededRandom unused;
    rules::ApplyInPlace(game_, rules::Turn{}, none, unused, nullptr);
}

void NormalGameController::TakeOutsideChanges() {
    game_.coins = CoinBalance::Get();
    game_.continued =
        game_.board == rules::Board::Hexagon ? GlobalValue::IsReborn_Hex : GlobalValue::IsReborn_Rect;
}

MovePlan NormalGameController::Resolve(const rules::Move& move) {
    TakeOutsideChanges();
    // The next piece comes from the game's source when the move has played (see EndMove); what the rules
    // draw while resolving is not shown. Only a withdraw reads the history: the others save theirs when
    // the next piece is shown.
    rules::SeededRandom unshown;
    rules::History none;
    bool withdraw = std::holds_alternative<rules::Withdraw>(move);
    rules::Outcome outcome = rules::Apply(game_, move, withdraw ? history_ : none, unshown);
    TakeDecided(outcome.state, outcome.events);
    return PlanOf(outcome.events);
}

MovePlan NormalGameController::ResolvePasses(uint64_t candidates) {
    TakeOutsideChanges();
    rules::State state = game_;
    rules::SeededRandom unshown;
    rules::History none;
    rules::Events events;
    rules::ResolveInPlace(state, candidates, ContinuousTimes, useTool, none, unshown, &events);
    TakeDecided(state, events);
    return PlanOf(events);
}

void NormalGameController::TakeDecided(const rules::State& state, const rules::Events& events) {
    rules::State before = game_;
    game_ = state;
    if (DrawsAPiece(events)) {
        game_.piece = {};
        game_.gameOver = false;
    }
    bool hex = game_.board == rules::Board::Hexagon;
    // The board the move decided is written with its counters, so a game killed while the move plays
    // comes back with the board, score, coins and prices of one move. Until the next piece is drawn the
    // file keeps the piece the move used, marked spent (see SaveGame). The file goes first: the store's
    // sets reach its file a moment later, and that moment is much shorter than the file's sync.
    if (!Refused(events)) {
        if (hex)
            SaveDataForHexMode(true);
        else
            SaveDataForRectMode(true);
    }
    engine::SettingsStore& store = engine()->store();
    if (game_.cap != before.cap)
        store.SetInt(hex ? "HexCurrLimitation" : "RectCurrLimitation", game_.cap);
    // A game killed while its counters catch up loses neither points nor coins.
    if (game_.score != before.score)
        store.SetInt(hex ? CommonConstants::CURRENT_HEX_POINTS : CommonConstants::CURRENT_RECT_POINTS,
                     game_.score);
    if (game_.best != before.best)
        store.SetInt(hex ? CommonConstants::BEST_HEX_POINTS : CommonConstants::BEST_RECT_POINTS, game_.best);
    if (game_.coins != before.coins)
        CoinBalance::Add(store, game_.coins - before.coins);
    if (game_.prices != before.prices) {
        store.SetInt(hex ? CommonConstants::Hex_CurrentHammerTool_NeededCoin
                         : CommonConstants::Rect_CurrentHammerTool_NeededCoin,
                     game_.prices.hammer);
        store.SetInt(hex ? CommonConstants::Hex_CurrentRefreshTool_NeededCoin
                         : CommonConstants::Rect_CurrentRefreshTool_NeededCoin,
                     game_.prices.refresh);
        store.SetInt(hex ? CommonConstants::Hex_CurrentWithdrawTool_NeededCoin
                         : CommonConstants::Rect_CurrentWithdrawTool_NeededCoin,
                     game_.prices.withdraw);
    }
    int earned = 0;
    for (const rules::Event& e : events) {
        if (const auto* chain = std::get_if<rules::ChainCoins>(&e))
            earned += chain->coins;
        else if (const auto* points = std::get_if<rules::PointCoins>(&e))
            earned += points->coins;
    }
    screen().CoinsComing(earned);
    screen().PointsComing(game_.score - before.score);
}
