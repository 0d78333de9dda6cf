// Merge passes: find a group of three or more equal numbers, fly it ring by ring into its target, grow
// the target by one, and chain into the next pass; nines make a bomb that clears a band.
#include <algorithm>
#include <functional>
#include <memory>

#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"

namespace {

constexpr float kStep = 0.175f;  // one beat of a merge: gravity slide, ring flight, growth

template <class Cell>
std::vector<Cell*> Occupied(std::vector<Cell>& cells) {
    std::vector<Cell*> out;
    for (auto& c : cells)
        if (c.GridStatus == 1)
            out.push_back(&c);
    return out;
}

// Collects the groups of more than two cells reachable from the candidates, picks where to start, and
// answers that cell's group alone.
template <class Ops>
std::vector<typename Ops::Cell*> FindGroup(NormalGridCreater& grids,
                                           const std::vector<typename Ops::Cell*>& candidates) {
    using Cell = typename Ops::Cell;
    std::vector<Cell*> all;
    for (Cell* c : candidates) {
        std::vector<Cell*> group;
        FloodFill<Ops>(grids, c, group);
        if (group.size() <= 2)
            continue;
        for (Cell* g : group)
            if (std::find(all.begin(), all.end(), g) == all.end())
                all.push_back(g);
    }
    Cell* start = FirstBy(all, Ops::ChosenBefore);
    if (!start)
        return all;
    std::vector<Cell*> group;
    FloodFill<Ops>(grids, start, group);
    return group;
}

// New numbers may reach one above the highest number made, up to 10 (nine is the highest piece number).
void RaiseCap(int& cap, int made, engine::SettingsStore& store, const char* key) {
    if (made >= cap && cap <= 9) {
        cap = std::min(made + 1, 10);
        store.SetInt(key, cap);
    }
}

// The square board's point coins follow its chain coins sooner.
constexpr float kRectCoinsGap = 0.1f;

// Chain coins from the third merge of a move on (one more each step), then the whole hundreds of the
// coin points; the point coins wait `gap` seconds when chain coins were paid, so the two do not overlap.
void PayMergeCoins(engine::Engine& eng, engine::Node& owner, PlayScreen& screen, int chain, engine::Vec2 at,
                   float gap) {
    if (chain <= 2) {
        screen.PayPointCoins(at);
        return;
    }
    screen.PayChainCoins(chain - 2, at);
    eng.routines.DelayedCall(
        gap, [&screen, at] { screen.PayPointCoins(at); }, &owner);
}

void PlayGrowthSound(PlayScreen& screen, int number) {
    if (number == 9)
        screen.Play(GameSound::Mix9);
    else if (number < 9)
        screen.Play(GameSound::Mix);
}

// After a beat the merge scores; after one more beat when gravity moved cells (so the slides end first),
// the group's numbers go blank and its flights start.
template <class Cell>
void ScoreThenFly(engine::Engine& eng, engine::Node& owner, PlayScreen& screen, int chain, int value,
                  bool waitForGravity, std::vector<Cell*> group, std::function<void()> startFlights) {
    eng.routines.DelayedCall(
        kStep,
        [&eng, &owner, &screen, chain, value, waitForGravity, group, startFlights] {
            screen.AddMergeScore(chain, value);
            auto fly = [group, startFlights] {
                for (Cell* c : group)
                    c->NumberText->text.clear();
                startFlights();
            };
            if (waitForGravity)
                eng.routines.DelayedCall(kStep, fly, &owner);
            else
                fly();
        },
        &owner);
}

// Flies the rings inward, outermost first: each cell to its first neighbour in the next inner ring; a
// ring waits for its first arrival before the next one starts.
template <class Ops>
engine::Routine FlyRings(NormalGridCreater& grids, std::map<int, std::vector<typename Ops::Cell*>> rings,
                         int idleFrames, bool& arrived,
                         std::function<void(typename Ops::Cell*, typename Ops::Cell*)> flyOne) {
    using Cell = typename Ops::Cell;
    co_await engine::WaitFrames{idleFrames};
    for (int k = static_cast<int>(rings.size()) - 1; k >= 1; --k) {
        const auto& inner = rings[k - 1];
        arrived = false;
        for (Cell* c : rings[k])
            for (int d = 0; d < Ops::kDirections; ++d) {
                Cell* next = Ops::Neighbour(grids, *c, d);
                if (next && std::find(inner.begin(), inner.end(), next) != inner.end()) {
                    flyOne(next, c);
                    break;
                }
            }
        co_await engine::WaitUntil{[&arrived] { return arrived; }};
    }
}

// One flight: a copy of the source's tile, showing its number's colour, glides to the target; the source
// is already free. Both cells' strips hide just after the start.
template <class Cell>
void FlyCopy(engine::Engine& eng, engine::Node& owner, const engine::Prefab& prefab, Cell* target,
             Cell* source, int number, bool hexagon, float time, bool& arrived) {
    engine::Node& copy = engine::Instantiate(prefab, *source->SubTransform);
    ShowFlyingCopy(copy, number, hexagon, false);
    eng.tweens.Move(copy, target->SubTransform->position(), time)
        ->SetEase(engine::Ease::Linear)
        .OnComplete([&arrived, &copy] {
            arrived = true;
            copy.Destroy();
        });
    eng.routines.DelayedCall(
        0.01f,
        [source, target] {
            HideStrips(source->BoundaryRenderers);
            HideStrips(target->BoundaryRenderers);
        },
        &owner);
}

}  // namespace

CustomKey NormalGameController::ReturnSpecificDirectionCustomPosition(int direction, CustomKey k) {
    switch (direction) {
        case 0:
            return {k.x - 1, k.y};
        case 1:
            return {k.x - 1, k.y + 1};
        case 2:
            return {k.x, k.y + 1};
        case 3:
            return {k.x + 1, k.y};
        case 4:
            return {k.x + 1, k.y - 1};
        case 5:
            return {k.x, k.y - 1};
        default:
            return {-11, -11};
    }
}

int NormalGameController::ReturnSpecificDirectionId(int direction, int id) {
    int line = GridType::GetRowNum(id), row = GridType::GetColumnNum(id);
    switch (direction) {
        case 0:
            return line - 1 < 0 ? -1 : GridType::GetID(line - 1, row);
        case 1:
            return row - 1 < 0 ? -1 : GridType::GetID(line, row - 1);
        case 2:
            return line + 1 > 6 ? -1 : GridType::GetID(line + 1, row);
        case 3:
            return row + 1 > 8 ? -1 : GridType::GetID(line, row + 1);
        default:
            return -1;
    }
}

std::vector<HexagonGridType*> NormalGameController::GetCurrentChessGridList() {
    return Occupied(grids_->HexagonGridList);
}

std::vector<GridType*> NormalGameController::GetCurrentChessRectGridList() {
    return Occupied(grids_->GridList);
}

void NormalGameController::GetTheSameNumberGrids(HexagonGridType* cell, std::vector<HexagonGridType*>& list) {
    FloodFill<HexOps>(*grids_, cell, list);
}

void NormalGameController::GetTheSameNumberRectGrids(GridType* cell, std::vector<GridType*>& list) {
    FloodFill<RectOps>(*grids_, cell, list);
}

std::vector<HexagonGridType*> NormalGameController::CheckForMixGrids(
    const std::vector<HexagonGridType*>& candidates) {
    std::vector<HexagonGridType*> group = FindGroup<HexOps>(*grids_, candidates);
    for (HexagonGridType* c : group)
        RelativeHexGridDic[c->CustomKey] = c;
    return group;
}

std::vector<GridType*> NormalGameController::CheckForMixRectGrids(const std::vector<GridType*>& candidates) {
    std::vector<GridType*> group = FindGroup<RectOps>(*grids_, candidates);
    for (GridType* c : group)
        RelativeRectGridDic[c->GridID] = c;
    return group;
}

HexagonGridType* NormalGameController::GetChosenGrid(const std::vector<HexagonGridType*>& cells) {
    return FirstBy(cells, HexOps::ChosenBefore);
}
GridType* NormalGameController::GetChosenGrid(const std::vector<GridType*>& cells) {
    return FirstBy(cells, RectOps::ChosenBefore);
}
HexagonGridType* NormalGameController::GetFinalGridIndex(const std::vector<HexagonGridType*>& cells) {
    return FirstBy(cells, HexOps::FinalBefore);
}
GridType* NormalGameController::GetFinalGridIndex(const std::vector<GridType*>& cells) {
    return FirstBy(cells, RectOps::FinalBefore);
}

std::map<int, std::vector<HexagonGridType*>> NormalGameController::ReOrderRelativeGridList(
    const std::vector<HexagonGridType*>& group) {
    currChangedGrid = GetFinalGridIndex(group);
    if (!currChangedGrid)
        return {};
    return Rings<HexOps>(*grids_, currChangedGrid, group.size(),
                         [this](HexagonGridType* c) { return RelativeHexGridDic.count(c->CustomKey) > 0; });
}

std::map<int, std::vector<GridType*>> NormalGameController::ReOrderRelativeRectGridList(
    const std::vector<GridType*>& group) {
    currChangedRectGrid = GetFinalGridIndex(group);
    if (!currChangedRectGrid)
        return {};
    return Rings<RectOps>(*grids_, currChangedRectGrid, group.size(),
                          [this](GridType* c) { return RelativeRectGridDic.count(c->GridID) > 0; });
}

void NormalGameController::AutoUpdateGridStatus(const std::vector<HexagonGridType*>* candidates) {
    engine::Log("--------------------------------");
    NeedToMoveGrid = false;
    screen().ShowScore();
    if (currChangedGrid)
        PayMergeCoins(*engine(), node(), screen(), ContinuousTimes, currChangedGrid->Position, kStep);
    UpdateGridPosition(kStep);
    if (NeedToMoveGrid)
        engine()->routines.DelayedCall(
            kStep, [this] { UpdateGridBoundarys(); }, &node());
    else
        UpdateGridBoundarys();
    std::vector<HexagonGridType*> all;
    if (!candidates || useTool) {
        all = GetCurrentChessGridList();
        candidates = &all;
    }
    RelativeHexGridList = CheckForMixGrids(*candidates);
    if (RelativeHexGridList.size() < 3) {
        AfterMixGrids(useTool);
        return;
    }
    ++ContinuousTimes;
    int value = static_cast<int>(RelativeHexGridList.size()) * RelativeHexGridList.front()->Number;
    auto rings = ReOrderRelativeGridList(RelativeHexGridList);
    std::vector<HexagonGridType*> group = std::move(RelativeHexGridList);
    RelativeHexGridList.clear();
    RelativeHexGridDic.clear();
    bool waitForGravity = NeedToMoveGrid;
    if (!waitForGravity)
        engine::Log("do not  wait for update position");
    ScoreThenFly(*engine(), node(), screen(), ContinuousTimes, value, waitForGravity, std::move(group),
                 [this, rings] { engine()->routines.Start(MixMove(rings, kStep), &node()); });
}

void NormalGameController::AutoUpdateRectGridStatus(const std::vector<GridType*>* candidates) {
    NeedToMoveRectGrid = false;
    screen().ShowScore();
    if (currChangedRectGrid)
        PayMergeCoins(*engine(), node(), screen(), ContinuousTimes, currChangedRectGrid->Position,
                      kRectCoinsGap);
    UpdateRectGridPosition(kStep);
    if (NeedToMoveRectGrid)
        engine()->routines.DelayedCall(
            kStep, [this] { UpdateRectGridBoundarys(); }, &node());
    else
        UpdateRectGridBoundarys();
    std::vector<GridType*> all;
    if (!candidates || useTool) {
        all = GetCurrentChessRectGridList();
        candidates = &all;
    }
    RelativeRectGridList = CheckForMixRectGrids(*candidates);
    if (RelativeRectGridList.size() < 3) {
        AfterMixRectGrids(useTool);
        return;
    }
    ++ContinuousTimes;
    int value = static_cast<int>(RelativeRectGridList.size()) * RelativeRectGridList.front()->Number;
    auto rings = ReOrderRelativeRectGridList(RelativeRectGridList);
    std::vector<GridType*> group = std::move(RelativeRectGridList);
    RelativeRectGridList.clear();
    RelativeRectGridDic.clear();
    bool waitForGravity = NeedToMoveRectGrid;
    engine::Log("{}", waitForGravity ? "wait for update position" : "do not  wait for update position");
    ScoreThenFly(*engine(), node(), screen(), ContinuousTimes, value, waitForGravity, std::move(group),
                 [this, rings] { engine()->routines.Start(MixMove_Rect(rings, kStep), &node()); });
}

engine::Routine NormalGameController::MixMove(std::map<int, std::vector<HexagonGridType*>> rings,
                                              float time) {
    engine::Log("1.start to mix move");
    co_await FlyRings<HexOps>(
        *grids_, std::move(rings), 2, CompleteMixAnim,
        [this, time](HexagonGridType* to, HexagonGridType* from) { MixMove(to, from, time); });
    UpdateCurrChangedGrid(currChangedGrid, time);
}

engine::Routine NormalGameController::MixMove_Rect(std::map<int, std::vector<GridType*>> rings, float time) {
    co_await FlyRings<RectOps>(*grids_, std::move(rings), 1, CompleteMixAnim,
                               [this, time](GridType* to, GridType* from) { MixMove_Rect(to, from, time); });
    UpdateCurrChangedRectGrid(currChangedRectGrid, time);
}

void NormalGameController::MixMove(HexagonGridType* target, HexagonGridType* source, float time) {
    int n = source->Number;
    ResetGridStatus(*source);
    FlyCopy(*engine(), node(), HexFlyTemplate, target, source, n, true, time, CompleteMixAnim);
}

void NormalGameController::MixMove_Rect(GridType* target, GridType* source, float time) {
    int n = source->Number;
    ResetRectGridStatus(*source);
    FlyCopy(*engine(), node(), RectFlyTemplate, target, source, n, false, time, CompleteMixAnim);
}

void NormalGameController::ResetGridStatus(HexagonGridType& cell) {
    cell.GridStatus = 0;
    cell.Number = -1;
    ShowCellLook(cell);
}

void NormalGameController::ResetRectGridStatus(GridType& cell) {
    cell.GridStatus = 0;
    cell.Number = -1;
    ShowCellLook(cell);
}

void NormalGameController::UpdateCurrChangedGrid(HexagonGridType* cell, float time) {
    int made = ++cell->Number;
    RaiseCap(CurrLimitation, made, engine()->store(), "HexCurrLimitation");
    ShowCellLook(*cell);
    PlayGrowthSound(screen(), made);
    cell->SubTransform->localScale = {0, 0};
    engine()->tweens.Scale(*cell->SubTransform, {1, 1}, time)->OnComplete([this, cell] {
        if (cell->Number == 10)
            engine()->routines.Start(ClearGridsByBomb(cell, 0.5f), &node());
        else
            AutoUpdateGridStatus(nullptr);
    });
}

void NormalGameController::UpdateCurrChangedRectGrid(GridType* cell, float time) {
    int made = ++cell->Number;
    RaiseCap(CurrLimitation, made, engine()->store(), "RectCurrLimitation");
    ShowCellLook(*cell);
    PlayGrowthSound(screen(), made);
    cell->SubTransform->localScale = {0, 0};
    engine()->tweens.Scale(*cell->SubTransform, {1, 1}, time)->OnComplete([this, cell] {
        if (cell->Number == 10)
            engine()->routines.Start(ClearRectGridsByBomb(cell, 0.5f), &node());
        else
            AutoUpdateRectGridStatus(nullptr);
        UpdateRectGridBoundarys();
    });
}

namespace {

// Shows a cleared cell as a flash of the bomb that fades and swells; the first one done starts the next
// pass.
template <class Cell>
void FlashCleared(engine::Engine& eng, Cell& cell, float time, const char* bombSprite,
                  const char* normalSprite, const std::shared_ptr<bool>& started,
                  std::function<void()> nextPass) {
    cell.GridStatus = 0;
    cell.Number = -1;
    engine::SpriteRenderer* tile = cell.GridSpriteRenderer;
    tile->color = {1, 1, 1, 1};
    tile->sorting.order = 10;
    tile->sprite = bombSprite;
    cell.NumberText->text.clear();
    HideStrips(cell.BoundaryRenderers);
    eng.tweens.Color(*tile, GlobalValue::InvisibleColor, time);
    engine::Node* sub = cell.SubTransform;
    eng.tweens.Scale(*sub, {1.5f, 1.5f}, time)->OnComplete([tile, sub, normalSprite, started, nextPass] {
        tile->sorting.order = 1;  // the tile's own order, above the cell's background
        tile->sprite = normalSprite;
        sub->localScale = {1, 1};
        if (!*started) {
            *started = true;
            nextPass();
        }
    });
}

}  // namespace

engine::Routine NormalGameController::ClearGridsByBomb(HexagonGridType* bomb, float time) {
    co_await engine::WaitSeconds{time};
    screen().Play(GameSound::Clear);
    engine::Log("3.if create nuclear . start to Clear grids");
    int y0 = static_cast<int>(bomb->VirtualPos.y);
    auto started = std::make_shared<bool>(false);
    for (int x = -3; x <= 3; ++x)
        for (int h = y0 - 1; h <= y0 + 1; ++h) {
            if ((h - x - 3) % 2 != 0)
                continue;  // heights step by 2 within a line
            HexagonGridType* cell = grids_->HexCellAt(x, (h - x - 3) / 2);
            if (!cell || cell->GridStatus != 1)
                continue;
            FlashCleared(*engine(), *cell, time, CellSprites::HexNuclear, CellSprites::HexNormal, started,
                         [this] { AutoUpdateGridStatus(nullptr); });
        }
    UpdateGridBoundarys();
}

engine::Routine NormalGameController::ClearRectGridsByBomb(GridType* bomb, float time) {
    co_await engine::WaitSeconds{time};
    screen().Play(GameSound::Clear);
    int r0 = GridType::GetColumnNum(bomb->GridID);
    auto started = std::make_shared<bool>(false);
    for (int line = 0; line < 7; ++line)
        for (int row = r0; row <= std::min(r0 + 1, 8); ++row) {
            GridType& cell = grids_->GridList[static_cast<size_t>(GridType::GetID(line, row))];
            if (cell.GridStatus != 1)
                continue;
            ResetBoundarysForUpdateRectGridPosition(cell);
            FlashCleared(*engine(), cell, time, CellSprites::RectNuclear, CellSprites::RectNormal, started,
                         [this] { AutoUpdateRectGridStatus(nullptr); });
        }
}

void NormalGameController::AfterMixGrids(bool isUseTool) {
    CurrentChosenHexBlock = nullptr;
    LockMoveBlocks = false;
    SetGameButtonsInteractable(true);
    UpdateLimitationPosys();
    UpdateGridBoundarys();
    if (isUseTool)
        SaveDataForHexMode(false);
    else
        blocks_->ReFreshBlock(false);
}

void NormalGameController::AfterMixRectGrids(bool isUseTool) {
    CurrentChosenBlock = nullptr;
    LockMoveBlocks = false;
    SetGameButtonsInteractable(true);
    UpdateRectGridBoundarys();
    UpdateRectLimitationPosys();
    if (isUseTool)
        SaveDataForRectMode(false);
    else
        blocks_->ReFreshBlock(false);
}
