// The game session: every move asked of the rules on the kept game, its answer kept and saved, and the
// move's end, which alone lets the next move in.
#include "board/game_session.h"

#include <algorithm>
#include <utility>

#include "board/coin_balance.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "board/rules_random.h"
#include "board/save_manager.h"
#include "board/saved_game_state.h"
#include "engine/core/log.h"
#include "rules/apply.h"

namespace {

bool DrawsAPiece(const rules::Events& events) {
    return std::any_of(events.begin(), events.end(), [](const rules::Event& e) {
        return std::holds_alternative<rules::NewPiece>(e) || std::holds_alternative<rules::GameOver>(e);
    });
}

std::optional<rules::Refusal> RefusalOf(const rules::Events& events) {
    for (const rules::Event& e : events)
        if (const auto* refused = std::get_if<rules::Refused>(&e))
            return refused->why;
    return std::nullopt;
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

// Whether the scene plays the move back before the next may come.
bool Plays(const rules::Move& move) {
    return !std::holds_alternative<rules::Turn>(move) && !std::holds_alternative<rules::Withdraw>(move);
}

}  // namespace

void GameSession::Begin(Slot slot, const rules::State& start) {
    slot_ = std::move(slot);
    notSaved_ = std::make_shared<std::function<void()>>(std::move(slot_.notSaved));
    game_ = start;
    history_.clear();
    playing_ = false;
    closed_ = false;
}

const rules::State& GameSession::Game() const {
    game_.coins = CoinBalance::Get();
    return game_;
}

// What changes outside the moves comes in before one: the coin balance (the store's videos, the gift) and
// the continue the offer spent.
const rules::State& GameSession::Outside() {
    game_.continued =
        game_.board == rules::Board::Hexagon ? GlobalValue::IsReborn_Hex : GlobalValue::IsReborn_Rect;
    return Game();
}

void GameSession::Close() {
    slot_ = {};
    closed_ = true;
    notSaved_.reset();
}

void GameSession::Take(const rules::State& state) {
    game_ = state;
    playing_ = false;
}

GameSession::Decision GameSession::Play(const rules::Move& move) {
    if (playing_ || closed_)
        return Busy();
    rules::State before = Outside();
    // The next piece comes from the game's source when the move has played; what the rules draw while
    // resolving is not shown. Only a withdraw reads the history: the others join it at their end.
    SeededRandom unshown;
    rules::History none;
    bool withdraw = std::holds_alternative<rules::Withdraw>(move);
    rules::Outcome outcome = rules::Apply(game_, move, withdraw ? history_ : none, unshown);
    Decision decision;
    decision.events = std::move(outcome.events);
    decision.refused = RefusalOf(decision.events);
    if (!decision.refused) {
        game_ = outcome.state;
        // A turn only turns the waiting piece; the file keeps the piece in its first turn.
        Keep(decision, before, Plays(move), !std::holds_alternative<rules::Turn>(move));
    }
    return decision;
}

GameSession::Decision GameSession::PlayPasses(uint64_t candidates, int chain, bool byTool) {
    if (playing_)
        return Busy();
    rules::State before = Outside();
    SeededRandom unshown;
    rules::History none;
    Decision decision;
    rules::ResolveInPlace(game_, candidates, chain, byTool, none, unshown, &decision.events);
    Keep(decision, before, true, true);
    return decision;
}

GameSession::Decision GameSession::Busy() {
    Decision decision;
    decision.movePlaying = true;
    return decision;
}

// While the move plays the kept game holds no piece: the next one is drawn at its end.
void GameSession::Keep(Decision& decision, const rules::State& before, bool plays, bool save) {
    if (DrawsAPiece(decision.events)) {
        game_.piece = {};
        game_.gameOver = false;
    }
    playing_ = plays;
    if (save)
        decision.saved = Save(false);
    StoreCounters(before);
}

// The board the move decided is written with its counters, so a game killed while the move plays comes
// back with the board, score, coins and prices of one move. The counters are set after the file is
// queued, so they reach the store's file only once the file is written: a kill between the two finds the
// move's board with the counters from before it, never the board before with the move's counters (a
// move paid twice). Before the writer writes the next file, these are in the store's file too, so the
// counters never fall more than one file behind the board.
void GameSession::StoreCounters(const rules::State& before) {
    if (!slot_.store)
        return;
    engine::SettingsStore& store = *slot_.store;
    bool hex = game_.board == rules::Board::Hexagon;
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
}

void GameSession::ShowPiece(std::shared_ptr<const BlockData> record) {
    shownRecord_ = std::move(record);
    game_.piece = PieceOf(shownRecord_.get(), game_.board);
    game_.gameOver = false;
}

void GameSession::NoPieceFits(std::shared_ptr<const BlockData> lastShown) {
    shownRecord_ = std::move(lastShown);
    game_.piece = {};
    game_.gameOver = true;
    playing_ = false;
}

bool GameSession::Finish(bool joinHistory) {
    bool saved = Save(joinHistory);
    playing_ = false;
    return saved;
}

// Without a piece (a move plays, or the game ended) the file keeps the record of the last piece shown, as
// a game's end always has, and the store marks that piece spent. The mark goes on before such a file is
// queued (so it is in the store's file before the file is written) and off after a file with a fresh
// piece is, so a kill between the two at worst redraws a fresh piece. A file with a fresh piece needs
// nothing of the store before it, so it replaces the writes of this game still waiting: a writer that
// cannot keep up falls at most a move behind.
bool GameSession::Save(bool joinHistory) {
    bool written = false;
    if (slot_.store && slot_.data && slot_.files) {
        engine::SettingsStore& store = *slot_.store;
        bool hex = game_.board == rules::Board::Hexagon;
        const char* spentKey = CommonConstants::PieceSpentKey(hex);
        bool spent = game_.piece.shape == 0;
        if (spent && store.GetInt(spentKey) == 0)
            store.SetInt(spentKey, 1);
        // Without a folder (an in-memory run) nothing could be written.
        bool may = !slot_.data->root().empty() && (!slot_.maySave || slot_.maySave(slot_.file));
        if (hex && slot_.hexRecord) {
            *slot_.hexRecord = ToHexDataList(game_);
            // Restored on the continue offer, a game that ended shows that piece while the offer is made
            // again.
            if (spent)
                slot_.hexRecord->HexBlockData = shownRecord_;
            if (slot_.cellRecords)
                *slot_.cellRecords = slot_.hexRecord->HexGridDatas;
            if ((written = may))
                Queue(ToJson(*slot_.hexRecord), !spent);
        } else if (!hex && slot_.rectRecord) {
            *slot_.rectRecord = ToRectDataList(game_);
            if (spent)
                slot_.rectRecord->BlockDatas = shownRecord_;
            if (slot_.cellRecords)
                *slot_.cellRecords = slot_.rectRecord->GridDatas;
            if ((written = may))
                Queue(ToJson(*slot_.rectRecord), !spent);
        }
        store.SetInt(hex ? CommonConstants::CURRENT_HEX_POINTS : CommonConstants::CURRENT_RECT_POINTS,
                     game_.score);
        if (!hex)
            engine::Log("--save ok grid num {}", rules::kCells);
        if (!spent && store.GetInt(spentKey) != 0)
            store.SetInt(spentKey, 0);
    }
    if (joinHistory)
        history_.push_back(Game());
    return written;
}

// The writer works on a copy of the folder (its file layer as it is now), and a game closed meanwhile is
// told nothing.
void GameSession::Queue(std::string bytes, bool standsAlone) {
    std::weak_ptr<std::function<void()>> told = notSaved_;
    slot_.files->Queue(
        slot_.file,
        [folder = *slot_.data, file = slot_.file, bytes = std::move(bytes)] {
            return SaveManager::Save(folder, file, bytes);
        },
        standsAlone,
        [told](bool written) {
            std::shared_ptr<std::function<void()>> notSaved = told.lock();
            if (!written && notSaved && *notSaved)
                (*notSaved)();
        });
}
