// The state dump: the board, the waiting piece and the score counters read from the live game.
#include "app/state_dump.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ads/inter_timing.h"

#include "board/block_creater.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/scene/ui.h"
#include "play/normal_game_controller.h"
#include "ui/button_manager.h"
#include "ui/coin_manager.h"
#include "ui/count_time_manager.h"
#include "ui/score_manager.h"

namespace {

using Json = nlohmann::ordered_json;

// One list for the whole program, built on first use: RecordTrackedEvent adds to it, TrackedJson
// reads it and DumpGameState empties it. Nothing here locks it, so all three belong on one thread.
std::vector<OstraLib::TrackedEvent>& TrackedSinceDump() {
    static std::vector<OstraLib::TrackedEvent> events;
    return events;
}

// Lists the events in the order they were recorded and leaves them in place, so building the JSON
// twice shows the same events twice.
Json TrackedJson() {
    Json out = Json::array();
    for (const OstraLib::TrackedEvent& e : TrackedSinceDump())
        out.push_back(
            {{"kind", e.kind == OstraLib::TrackedEvent::Kind::Analytics ? "analytics" : "attribution"},
             {"event", e.eventId},
             {"values", e.values}});
    return out;
}

// Sorts pointers rather than cells, so the board's own list keeps its order: ids 4, 1, 3 come back
// as 1, 3, 4. The pointers reach into the caller's vector and hold only until it is resized or
// destroyed.
template <class Cell>
std::vector<const Cell*> InIdOrder(const std::vector<Cell>& cells) {
    std::vector<const Cell*> order;
    for (const Cell& cell : cells)
        order.push_back(&cell);
    std::stable_sort(order.begin(), order.end(),
                     [](const Cell* a, const Cell* b) { return a->GridID < b->GridID; });
    return order;
}

Json HexCells(const NormalGridCreater& grids) {
    Json cells = Json::array();
    for (const HexagonGridType* cell : InIdOrder(grids.HexagonGridList))
        cells.push_back({{"id", cell->GridID},
                         {"number", cell->Number},
                         {"status", cell->GridStatus},
                         {"x", cell->CustomKey.x},
                         {"y", cell->CustomKey.y}});
    return cells;
}

// The words cross here: "line" is filled by GetRowNum and "row" by GetColumnNum, both worked out
// from the id and not stored in the cell.
Json SquareCells(const NormalGridCreater& grids) {
    Json cells = Json::array();
    for (const GridType* cell : InIdOrder(grids.GridList))
        cells.push_back({{"id", cell->GridID},
                         {"number", cell->Number},
                         {"status", cell->GridStatus},
                         {"line", GridType::GetRowNum(cell->GridID)},
                         {"row", GridType::GetColumnNum(cell->GridID)}});
    return cells;
}

// The piece waiting in the slot; once its cells have landed its object is gone and there is none.
Json HexPiece(const NormalBlockCreater& blocks) {
    const HexBlock* piece = blocks.CurrentHexBlock.get();
    if (!piece || !piece->BlockObj)
        return nullptr;
    Json numbers = Json::array();
    // Walks the children because CustomPositions is in child order too: the number at index i
    // belongs to the cell at index i.
    for (const auto& child : piece->BlockObj->children()) {
        auto it = piece->BlockNumberDic.find(child.get());
        // A child without an entry still takes a place, as -1; skipping it would slide the later
        // numbers onto the wrong cells.
        numbers.push_back(it == piece->BlockNumberDic.end() ? -1 : it->second);
    }
    Json cells = Json::array();
    for (const CustomPosition& p : *piece->CustomPositions)
        cells.push_back({p.x, p.y});
    return {{"BlockTypeIndex", piece->BlockTypeIndex}, {"numbers", numbers}, {"cells", cells}};
}

Json SquarePiece(const NormalBlockCreater& blocks) {
    const Block* piece = blocks.CurrentBlock.get();
    if (!piece || !piece->BlockObj)
        return nullptr;
    Json cells = Json::array();
    // The first item is a number and not a string, so the JSON library makes each pair an array
    // [x, y].
    for (const ArrayIndex& p : piece->SubBlockPosition)
        cells.push_back({p.x, p.y});
    return {{"BlockTypeIndex", piece->BlockTypeIndex}, {"numbers", piece->Numbers}, {"cells", cells}};
}

// Every screen and dialog is a child of a canvas: the shown ones, in drawing order.
Json ShownScreens() {
    Json names = Json::array();
    engine::Engine* eng = ButtonManager::instance() ? ButtonManager::instance()->engine() : nullptr;
    if (!eng)
        return names;
    // A node that is off is turned away before the canvas test, so a canvas switched off lists
    // none of its screens. Below a shown canvas only direct children count: with A on, B off and C
    // on, it adds A and C.
    engine::Visit(eng->scene().root(), [&](engine::Node& n) {
        if (!n.activeSelf())
            return false;
        if (!n.Get<engine::Canvas>())
            return true;
        for (size_t i = 0; i < n.childCount(); ++i)
            if (n.child(i)->activeSelf())
                names.push_back(n.child(i)->name());
        return false;
    });
    return names;
}

}  // namespace

// Keys come out in the order they are first assigned here, because ordered_json keeps it. A
// manager that does not exist leaves its keys at a default instead of dropping them.
nlohmann::ordered_json GameStateJson() {
    const NormalGridCreater* grids = NormalGridCreater::instance();
    const NormalBlockCreater* blocks = NormalBlockCreater::instance();
    const NormalGameController* controller = NormalGameController::instance();
    const ScoreManager* score = ScoreManager::instance();
    // All three must exist, since the lines below dereference them on the strength of this flag.
    // If one is missing the mode is "menu", whatever Gamemode holds.
    bool playing = grids && blocks && controller;
    bool hex = GlobalValue::Gamemode == GameMode::Hexagon;

    Json state;
    state["mode"] = !playing ? "menu" : hex ? "hexagon" : "square";
    state["cells"] = !playing ? Json::array() : hex ? HexCells(*grids) : SquareCells(*grids);
    // Null also comes up during a game, when no piece is waiting, so only "mode" tells the menu
    // apart.
    state["piece"] = !playing ? Json(nullptr) : hex ? HexPiece(*blocks) : SquarePiece(*blocks);
    state["score"] = score ? score->CurrentScore : 0;
    state["best"] = score ? score->BestScore : 0;
    state["cap"] = playing ? Json(controller->NumberCap()) : Json(nullptr);
    state["history"] = playing ? controller->WithdrawHistory().size() : 0;
    state["gameOver"] = playing && controller->GameEnded();
    state["coins"] = GlobalValue::TotalCoinCount;
    const CoinManager* coins = CoinManager::Instance;
    state["prices"] = {{"hammer", coins ? coins->currHammerNeededCoin : 0},
                       {"refresh", coins ? coins->currRefreshNeededCoin : 0},
                       {"withdraw", coins ? coins->currWithdrawNeededCoin : 0}};
    // A fraction that stops at 1: a score of 500 gives 0.25, and 3000 gives 1.
    state["giftProgress"] = score ? std::min(1.0, score->UnlockGiftScore / 2000.0) : 0.0;
    state["screens"] = ShownScreens();
    // The continue offer's seconds left while it is open (its countdown held while a video is asked for).
    const CountTimeManager* countdown = CountTimeManager::instance;
    bool offer = countdown && countdown->node().activeInHierarchy();
    // An open offer that has run out gives 0, a closed one null. The time is rounded to
    // hundredths: 4.237 becomes 423.7, then 424, then 4.24.
    state["continueSeconds"] =
        offer ? Json(std::round(std::max(0.0, static_cast<double>(countdown->restTime)) * 100) / 100)
              : Json(nullptr);
    state["rateCount"] = GlobalValue::CommentTimes;
    const ButtonManager* buttons = ButtonManager::instance();
    // GameInputFree is true without a controller, so on the menu only an open panel can block.
    state["inputBlocked"] = !GameInputFree() || (buttons && buttons->OnPopUpPanel());
    const OstraLib::InterTiming* inter = OstraLib::InterTiming::Instance;
    state["interClock"] = inter ? std::round(static_cast<double>(inter->GetCurrTime()) * 100) / 100 : 0.0;
    state["interTiming"] = inter && !inter->timingName.empty() ? Json(inter->timingName) : Json(nullptr);
    state["adBreak"] = inter && inter->isAdBreaking;
    state["tracked"] = TrackedJson();
    return state;
}

// An ended game is tested on its own, so it refuses input even while the controller's InputFree is
// true.
bool GameInputFree() {
    const NormalGameController* controller = NormalGameController::instance();
    return !controller || (controller->InputFree() && !controller->GameEnded());
}

void RecordTrackedEvent(const OstraLib::TrackedEvent& event) {
    TrackedSinceDump().push_back(event);
}

std::string DumpGameState() {
    // The text must be built before the list is cleared, or the events would be lost. If dump()
    // throws, as it does on invalid UTF-8, they stay for the next call.
    std::string line = GameStateJson().dump();
    TrackedSinceDump().clear();
    return line;
}
