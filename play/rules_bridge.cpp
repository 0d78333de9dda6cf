// Between the scene and the rules: the game as the board shows it, handed to the rules, and what they
// decided taken back at once.
#include <algorithm>
#include <utility>
#include <vector>

#include "board/block_creater.h"
#include "board/coin_balance.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "play/normal_game_controller.h"
#include "rules/apply.h"

namespace {

// The turn of the piece whose cells, in cell order, sit at these places; the first when in none.
template <class Cells, class Get>
int8_t TurnOf(rules::Board board, int shape, const Cells& cells, Get get) {
    std::vector<std::pair<int, int>> places;
    for (const auto& cell : cells)
        places.push_back(get(cell));
    return static_cast<int8_t>(std::max(0, rules::TurnWithCells(board, shape, places)));
}

rules::Piece PieceOf(const NormalBlockCreater& blocks, rules::Board board) {
    rules::Piece piece;
    if (board == rules::Board::Hexagon) {
        const HexBlock* hex = blocks.CurrentHexBlock.get();
        if (!hex || !hex->BlockObj || !hex->CustomPositions)
            return piece;
        piece.shape = static_cast<int8_t>(hex->BlockTypeIndex);
        for (size_t k = 0; k < hex->BlockObj->childCount() && k < piece.numbers.size(); ++k) {
            auto it = hex->BlockNumberDic.find(hex->BlockObj->child(k));
            piece.numbers[k] = static_cast<int8_t>(it == hex->BlockNumberDic.end() ? 0 : it->second);
        }
        piece.turn = TurnOf(board, piece.shape, *hex->CustomPositions, [](const CustomPosition& p) {
            return std::pair{p.x, p.y};
        });
        return piece;
    }
    const Block* rect = blocks.CurrentBlock.get();
    if (!rect)
        return piece;
    piece.shape = static_cast<int8_t>(rect->BlockTypeIndex);
    for (size_t k = 0; k < rect->Numbers.size() && k < piece.numbers.size(); ++k)
        piece.numbers[k] = static_cast<int8_t>(rect->Numbers[k]);
    piece.turn = TurnOf(board, piece.shape, rect->SubBlockPosition, [](const ArrayIndex& p) {
        return std::pair{p.x, p.y};
    });
    return piece;
}

}  // namespace

rules::State NormalGameController::SceneState() const {
    rules::State state;
    bool hex = GlobalValue::Hexagon();
    state.board = hex ? rules::Board::Hexagon : rules::Board::Square;
    if (grids_)
        for (int id = 0; id < rules::kCells; ++id)
            if (int number = grids_->NumberAt(id); number > 0)
                state.number[static_cast<size_t>(id)] = static_cast<int8_t>(number);
    if (blocks_)
        state.piece = PieceOf(*blocks_, state.board);
    state.score = screen().CurrentScore();
    state.best = state.score;
    state.cap = CurrLimitation;
    state.coins = CoinBalance::Get();
    state.prices = {screen().ToolPrice(Tool::Hammer), screen().ToolPrice(Tool::Refresh),
                    screen().ToolPrice(Tool::Withdraw)};
    state.continued = hex ? GlobalValue::IsReborn_Hex : GlobalValue::IsReborn_Rect;
    state.coinPoints = AddCoinScore;
    const auto* changed = hex ? static_cast<const void*>(currChangedGrid) : currChangedRectGrid;
    state.lastTarget = static_cast<int8_t>(!changed ? rules::kNoCell
                                           : hex    ? currChangedGrid->GridID
                                                    : currChangedRectGrid->GridID);
    return state;
}

namespace {

rules::State EntryOf(const rules::State& game, const std::vector<GridData>& cells,
                     const std::shared_ptr<const BlockData>& piece) {
    rules::State entry = game;
    entry.number.fill(rules::kEmpty);
    for (size_t id = 0; id < cells.size() && id < entry.number.size(); ++id)
        if (cells[id].GridStatus == 1 && cells[id].Number > 0)
            entry.number[id] = static_cast<int8_t>(cells[id].Number);
    entry.piece = {};
    if (piece) {
        entry.piece.shape = static_cast<int8_t>(piece->BlockTypeIndex);
        for (size_t k = 0; k < piece->NumberArray.size() && k < entry.piece.numbers.size(); ++k)
            entry.piece.numbers[k] = static_cast<int8_t>(piece->NumberArray[k]);
    }
    return entry;
}

}  // namespace

rules::History NormalGameController::SceneHistory() const {
    rules::State game = SceneState();
    rules::History history;
    if (game.board == rules::Board::Hexagon)
        for (const HexDataList& e : CurrGameHexDataList)
            history.push_back(EntryOf(game, e.HexGridDatas, e.HexBlockData));
    else
        for (const RectDataList& e : CurrGameRectDataList)
            history.push_back(EntryOf(game, e.GridDatas, e.BlockDatas));
    return history;
}

MovePlan NormalGameController::Resolve(const rules::Move& move, rules::History history) {
    // The next piece comes from the game's source when the move has played (see EndMove); what the rules
    // draw while resolving is not shown.
    rules::SeededRandom unshown;
    rules::Outcome outcome = rules::Apply(SceneState(), move, history, unshown);
    TakeDecided(outcome.state);
    return PlanOf(outcome.events);
}

MovePlan NormalGameController::ResolvePasses(uint64_t candidates) {
    rules::State state = SceneState();
    rules::SeededRandom unshown;
    rules::History history;
    rules::Events events;
    rules::ResolveInPlace(state, candidates, ContinuousTimes, useTool, history, unshown, &events);
    TakeDecided(state);
    return PlanOf(events);
}

void NormalGameController::TakeDecided(const rules::State& state) {
    decided_ = state;
    if (state.cap == CurrLimitation)
        return;
    CurrLimitation = state.cap;
    engine()->store().SetInt(GlobalValue::Hexagon() ? "HexCurrLimitation" : "RectCurrLimitation", state.cap);
}
