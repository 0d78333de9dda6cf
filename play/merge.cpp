// Playing the merge passes the rules resolved: coins, gravity slides, the group's score, its rings flying
// into the target, the target's growth and a bomb's band; one pass's animation starts the next.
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
constexpr float kBombWait = 0.5f;

template <class Ops>
typename Ops::Cell& CellOf(NormalGridCreater& grids, int id) {
    return Ops::Cells(grids)[static_cast<size_t>(id)];
}

// Chain coins from the third merge of a move on, then the whole hundreds of the coin points, flying from
// the last merge's cell; the point coins wait `gap` seconds when chain coins flew, so the two do not
// overlap.
template <class Ops>
void PayMergeCoins(engine::Engine& eng, engine::Node& owner, NormalGridCreater& grids, PlayScreen& screen,
                   const PassPlan& pass) {
    const std::optional<rules::PointCoins>& points = pass.pointCoins;
    if (!pass.chainCoins) {
        if (points)
            screen.PayPointCoins(points->coins, CellOf<Ops>(grids, points->at).Position);
        return;
    }
    screen.PayChainCoins(pass.chainCoins->coins, CellOf<Ops>(grids, pass.chainCoins->at).Position);
    if (points) {
        engine::Vec3 at = CellOf<Ops>(grids, points->at).Position;
        int coins = points->coins;
        eng.routines.DelayedCall(
            Ops::kCoinsGap, [&screen, coins, at] { screen.PayPointCoins(coins, at); }, &owner);
    }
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

// Shows a cleared cell as a flash of the bomb that fades and swells; the first one done starts the next
// pass.
template <class Ops>
void FlashCleared(engine::Engine& eng, typename Ops::Cell& cell, float time,
                  const std::shared_ptr<bool>& started, std::function<void()> nextPass) {
    cell.GridStatus = 0;
    cell.Number = -1;
    engine::SpriteRenderer* tile = cell.GridSpriteRenderer;
    tile->color = {1, 1, 1, 1};
    tile->sorting.order = 10;
    tile->sprite = Ops::kBombSprite;
    cell.NumberText->text.clear();
    HideStrips(cell.BoundaryRenderers);
    eng.tweens.Color(*tile, GlobalValue::InvisibleColor, time);
    engine::Node* sub = cell.SubTransform;
    eng.tweens.Scale(*sub, {1.5f, 1.5f}, time)->OnComplete([tile, sub, started, nextPass] {
        tile->sorting.order = 1;  // the tile's own order, above the cell's background
        tile->sprite = Ops::kTileSprite;
        sub->SetLocalScale({1, 1});
        if (!*started) {
            *started = true;
            nextPass();
        }
    });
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

namespace {

constexpr uint64_t kEveryCell = ~uint64_t{0};

template <class Cell>
uint64_t CellBits(const std::vector<Cell*>& cells) {
    uint64_t bits = 0;
    for (const Cell* c : cells)
        bits |= uint64_t{1} << c->GridID;
    return bits;
}

}  // namespace

void NormalGameController::AutoUpdateGridStatus(const std::vector<HexagonGridType*>* candidates) {
    PlayPasses(candidates && !useTool ? CellBits(*candidates) : kEveryCell);
}

void NormalGameController::AutoUpdateRectGridStatus(const std::vector<GridType*>* candidates) {
    PlayPasses(candidates && !useTool ? CellBits(*candidates) : kEveryCell);
}

void NormalGameController::PlayPasses(uint64_t candidates) {
    if (!grids_)
        return;
    MovePlan plan = ResolvePasses(candidates);
    if (plan.busy)
        return;
    plan_ = std::move(plan);
    nextPass_ = 0;
    PlayNextPass();
}

void NormalGameController::PlayNextPass() {
    if (nextPass_ >= plan_.passes.size())
        return;
    const PassPlan& pass = plan_.passes[nextPass_++];
    if (GlobalValue::Hexagon())
        PlayPass<HexOps>(pass);
    else
        PlayPass<RectOps>(pass);
}

template <class Ops>
void NormalGameController::PlayPass(const PassPlan& pass) {
    using Cell = typename Ops::Cell;
    constexpr bool hex = Ops::kHexagon;
    bool& slid = hex ? NeedToMoveGrid : NeedToMoveRectGrid;
    Cell*& changed = [this]() -> Cell*& {
        if constexpr (hex)
            return currChangedGrid;
        else
            return currChangedRectGrid;
    }();
    slid = !pass.slides.empty();
    screen().ShowScore();
    PayMergeCoins<Ops>(*engine(), node(), *grids_, screen(), pass);
    for (const rules::Slid& s : pass.slides)
        Slide<Ops>(s);
    auto strips = [this] {
        if constexpr (hex)
            UpdateGridBoundarys();
        else
            UpdateRectGridBoundarys();
    };
    if (slid)
        engine()->routines.DelayedCall(kStep, strips, &node());
    else
        strips();
    if (!pass.merged) {
        EndMove<Ops>();
        return;
    }
    const rules::Merged& merged = *pass.merged;
    ContinuousTimes = merged.chain;
    changed = &CellOf<Ops>(*grids_, merged.target);
    std::vector<Cell*> group = {changed};
    for (const rules::Flew& f : pass.flights)
        group.push_back(&CellOf<Ops>(*grids_, f.from));
    ScoreThenFly(*engine(), node(), screen(), merged.chain, merged.size * merged.number, slid,
                 std::move(group),
                 [this, pass] { engine()->routines.Start(FlyRingsAndGrow<Ops>(pass), &node()); });
}

// The rings fly inward, outermost first, each ring waiting for its first arrival; then the target grows
// and its growth's end starts the next pass, or the bomb's band.
template <class Ops>
engine::Routine NormalGameController::FlyRingsAndGrow(PassPlan pass) {
    using Cell = typename Ops::Cell;
    co_await engine::WaitFrames{Ops::kRingIdleFrames};
    const engine::Prefab& prefab = Ops::kHexagon ? HexFlyTemplate : RectFlyTemplate;
    for (size_t i = 0; i < pass.flights.size();) {
        int ring = pass.flights[i].ring;
        CompleteMixAnim = false;
        for (; i < pass.flights.size() && pass.flights[i].ring == ring; ++i) {
            Cell& from = CellOf<Ops>(*grids_, pass.flights[i].from);
            Cell& to = CellOf<Ops>(*grids_, pass.flights[i].to);
            int number = from.Number;
            from.GridStatus = 0;
            from.Number = -1;
            ShowCellLook(from);
            FlyCopy(*engine(), node(), prefab, &to, &from, number, Ops::kHexagon, kStep, CompleteMixAnim);
        }
        co_await engine::WaitUntil{[this] { return CompleteMixAnim; }};
    }
    Cell* target = &CellOf<Ops>(*grids_, pass.merged->target);
    target->Number = pass.grown;
    ShowCellLook(*target);
    PlayGrowthSound(screen(), pass.grown);
    target->SubTransform->SetLocalScale({0, 0});
    engine()->tweens.Scale(*target->SubTransform, {1, 1}, kStep)->OnComplete([this, pass] {
        if (pass.bomb)
            engine()->routines.Start(ClearBand<Ops>(pass), &node());
        else
            PlayNextPass();
        if constexpr (!Ops::kHexagon)
            UpdateRectGridBoundarys();
    });
}

template <class Ops>
engine::Routine NormalGameController::ClearBand(PassPlan pass) {
    co_await engine::WaitSeconds{kBombWait};
    screen().Play(GameSound::Clear);
    auto started = std::make_shared<bool>(false);
    for (const rules::Cleared& c : pass.band) {
        typename Ops::Cell& cell = CellOf<Ops>(*grids_, c.cell);
        if constexpr (!Ops::kHexagon)
            HideStripsAround<Ops>(cell);
        FlashCleared<Ops>(*engine(), cell, kBombWait, started, [this] { PlayNextPass(); });
    }
    if constexpr (Ops::kHexagon)
        UpdateGridBoundarys();
}

// No group is left: the next piece comes (or, after a tool, the game is saved), which ends the move. The
// rules draw it from the board as it now stands; drawing it only now keeps the game's one random source
// in the order the rest of the game (the ad banner) draws from it, so a seed still gives the same game.
template <class Ops>
void NormalGameController::EndMove() {
    SetGameButtonsInteractable(true);
    if constexpr (Ops::kHexagon) {
        CurrentChosenHexBlock = nullptr;
        UpdateLimitationPosys();
        UpdateGridBoundarys();
    } else {
        CurrentChosenBlock = nullptr;
        UpdateRectGridBoundarys();
        UpdateRectLimitationPosys();
    }
    if (useTool)
        PieceReady(false);
    else
        blocks_->ReFreshBlock(false);
}
