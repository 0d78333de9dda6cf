#include "play/move_playback.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"

namespace {

constexpr float kStep = 0.175f;  // one beat of a merge: gravity slide, ring flight, growth
constexpr float kBombWait = 0.5f;
constexpr float kSlideTime = 0.175f;
constexpr uint64_t kEveryCell = ~uint64_t{0};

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

template <class Cell>
uint64_t CellBits(const std::vector<Cell*>& cells) {
    uint64_t bits = 0;
    for (const Cell* c : cells)
        bits |= uint64_t{1} << c->GridID;
    return bits;
}

}  // namespace

MovePlayback::MovePlayback(NormalGameController& game, PlayStage& stage, BoardUpkeep& upkeep)
    : game_(game), stage_(stage), upkeep_(upkeep) {}

template <class Ops>
void MovePlayback::Land(engine::Node& pieceObj, MovePlan plan, float time) {
    plan_ = std::move(plan);
    nextPass_ = 0;
    std::vector<typename Ops::Cell*> targets;
    for (const rules::Landed& landed : plan_.landed) {
        typename Ops::Cell* target = &CellOf<Ops>(*stage_.grids, landed.cell);
        target->Number = landed.number;
        targets.push_back(target);
        engine::Node* pieceCell = pieceObj.child(static_cast<size_t>(landed.pieceCell));
        stage_.engine()
            .tweens.Move(*pieceCell, target->_Grid->position(), time)
            ->SetEase(engine::Ease::InQuart);
    }
    stage_.engine().routines.Start(UpdateGridStatusForEnd(std::move(targets), time), &stage_.node());
}

template <class Cell>
engine::Routine MovePlayback::UpdateGridStatusForEnd(std::vector<Cell*> cells, float time) {
    co_await engine::WaitSeconds{time};
    stage_.blocks->DropCurrentPieceObject();
    for (Cell* cell : cells) {
        cell->GridStatus = 1;
        ShowCellLook(*cell);
    }
    useTool = false;
    ContinuousTimes = 0;
    PlayNextPass();
}

template <class Ops>
void MovePlayback::Strike(MovePlan plan, typename Ops::Cell& cell, float delay) {
    plan_ = std::move(plan);
    nextPass_ = 0;
    stage_.engine().routines.DelayedCall(
        delay,
        [this, &cell] {
            ContinuousTimes = 0;
            useTool = true;
            cell.GridStatus = 0;
            cell.Number = -1;
            ShowCellLook(cell);
            PlayNextPass();
        },
        &stage_.node());
}

void MovePlayback::AutoUpdateGridStatus(const std::vector<HexagonGridType*>* candidates) {
    PlayPasses(candidates && !useTool ? CellBits(*candidates) : kEveryCell);
}

void MovePlayback::AutoUpdateRectGridStatus(const std::vector<GridType*>* candidates) {
    PlayPasses(candidates && !useTool ? CellBits(*candidates) : kEveryCell);
}

void MovePlayback::PlayPasses(uint64_t candidates) {
    if (!stage_.grids)
        return;
    MovePlan plan = game_.DecidePasses(candidates);
    if (plan.busy)
        return;
    plan_ = std::move(plan);
    nextPass_ = 0;
    PlayNextPass();
}

void MovePlayback::PlayNextPass() {
    if (nextPass_ >= plan_.passes.size())
        return;
    const PassPlan& pass = plan_.passes[nextPass_++];
    if (GlobalValue::Hexagon())
        PlayPass<HexOps>(pass);
    else
        PlayPass<RectOps>(pass);
}

template <class Ops>
void MovePlayback::PlayPass(const PassPlan& pass) {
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
    stage_.screen().ShowScore();
    PayMergeCoins<Ops>(stage_.engine(), stage_.node(), *stage_.grids, stage_.screen(), pass);
    for (const rules::Slid& s : pass.slides)
        Slide<Ops>(s);
    auto strips = [this] { upkeep_.DrawGridStrips<Ops>(); };
    if (slid)
        stage_.engine().routines.DelayedCall(kStep, strips, &stage_.node());
    else
        strips();
    if (!pass.merged) {
        EndMove<Ops>();
        return;
    }
    const rules::Merged& merged = *pass.merged;
    ContinuousTimes = merged.chain;
    changed = &CellOf<Ops>(*stage_.grids, merged.target);
    std::vector<Cell*> group = {changed};
    for (const rules::Flew& f : pass.flights)
        group.push_back(&CellOf<Ops>(*stage_.grids, f.from));
    ScoreThenFly(stage_.engine(), stage_.node(), stage_.screen(), merged.chain, merged.size * merged.number,
                 slid, std::move(group), [this, pass] {
                     stage_.engine().routines.Start(FlyRingsAndGrow<Ops>(pass), &stage_.node());
                 });
}

// The rings fly inward, outermost first, each ring waiting for its first arrival; then the target grows
// and its growth's end starts the next pass, or the bomb's band.
template <class Ops>
engine::Routine MovePlayback::FlyRingsAndGrow(PassPlan pass) {
    using Cell = typename Ops::Cell;
    co_await engine::WaitFrames{Ops::kRingIdleFrames};
    const engine::Prefab& prefab = Ops::kHexagon ? game_.HexFlyTemplate : game_.RectFlyTemplate;
    for (size_t i = 0; i < pass.flights.size();) {
        int ring = pass.flights[i].ring;
        CompleteMixAnim = false;
        for (; i < pass.flights.size() && pass.flights[i].ring == ring; ++i) {
            Cell& from = CellOf<Ops>(*stage_.grids, pass.flights[i].from);
            Cell& to = CellOf<Ops>(*stage_.grids, pass.flights[i].to);
            int number = from.Number;
            from.GridStatus = 0;
            from.Number = -1;
            ShowCellLook(from);
            FlyCopy(stage_.engine(), stage_.node(), prefab, &to, &from, number, Ops::kHexagon, kStep,
                    CompleteMixAnim);
        }
        co_await engine::WaitUntil{[this] { return CompleteMixAnim; }};
    }
    Cell* target = &CellOf<Ops>(*stage_.grids, pass.merged->target);
    target->Number = pass.grown;
    ShowCellLook(*target);
    PlayGrowthSound(stage_.screen(), pass.grown);
    target->SubTransform->SetLocalScale({0, 0});
    stage_.engine().tweens.Scale(*target->SubTransform, {1, 1}, kStep)->OnComplete([this, pass] {
        if (pass.bomb)
            stage_.engine().routines.Start(ClearBand<Ops>(pass), &stage_.node());
        else
            PlayNextPass();
        if constexpr (!Ops::kHexagon)
            upkeep_.DrawGridStrips<Ops>();
    });
}

template <class Ops>
engine::Routine MovePlayback::ClearBand(PassPlan pass) {
    co_await engine::WaitSeconds{kBombWait};
    stage_.screen().Play(GameSound::Clear);
    auto started = std::make_shared<bool>(false);
    for (const rules::Cleared& c : pass.band) {
        typename Ops::Cell& cell = CellOf<Ops>(*stage_.grids, c.cell);
        if constexpr (!Ops::kHexagon)
            upkeep_.HideStripsAround<Ops>(cell);
        FlashCleared<Ops>(stage_.engine(), cell, kBombWait, started, [this] { PlayNextPass(); });
    }
    if constexpr (Ops::kHexagon)
        upkeep_.DrawGridStrips<Ops>();
}

// No group is left: the next piece comes (or, after a tool, the game is saved), which ends the move. The
// rules draw it from the board as it now stands; drawing it only now keeps the game's one random source
// in the order the rest of the game (the ad banner) draws from it, so a seed still gives the same game.
template <class Ops>
void MovePlayback::EndMove() {
    game_.SetGameButtonsInteractable(true);
    game_.Chosen<Ops>() = nullptr;
    upkeep_.Redraw<Ops>();
    if (useTool)
        game_.PieceReady(false);
    else
        stage_.blocks->ReFreshBlock(false);
}

// Gravity as the scene shows it: cells hang from the top, so a number the rules slid up travels as a
// copy from its old cell to the free one above, which shows it on arrival.
template <class Ops>
void MovePlayback::Slide(const rules::Slid& slide) {
    auto& cells = Ops::Cells(*stage_.grids);
    typename Ops::Cell* target = &cells[static_cast<size_t>(slide.to)];
    typename Ops::Cell* source = &cells[static_cast<size_t>(slide.from)];
    int n = slide.number;
    target->GridStatus = 1;
    target->Number = n;
    upkeep_.HideStripsAround<Ops>(*source);
    source->GridStatus = 0;
    source->Number = -1;
    ShowCellLook(*source);
    if constexpr (Ops::kHexagon) {
        HideStrips(source->BoundaryRenderers);
        HideStrips(target->BoundaryRenderers);
    }
    const engine::Prefab& prefab = Ops::kHexagon ? game_.HexFlyTemplate : game_.RectFlyTemplate;
    engine::Node& copy = engine::Instantiate(prefab, *source->SubTransform);
    ShowFlyingCopy(copy, n, Ops::kHexagon, true);
    stage_.engine()
        .tweens.Move(copy, target->SubTransform->position(), kSlideTime)
        ->OnComplete([target, &copy, n] {
            if (target->Number == n)
                ShowCellLook(*target);
            copy.Destroy();
        });
}

template void MovePlayback::Land<HexOps>(engine::Node&, MovePlan, float);
template void MovePlayback::Land<RectOps>(engine::Node&, MovePlan, float);
template void MovePlayback::Strike<HexOps>(MovePlan, HexagonGridType&, float);
template void MovePlayback::Strike<RectOps>(MovePlan, GridType&, float);
