/*
 * Turns presses of the three tool buttons into moves for the rules and plays what the scene shows
 * for them. Refresh and withdraw ask for a decision on the press itself; the hammer is only armed
 * by its button and asks when a touch lands on an occupied cell. Once a plan comes back neither
 * busy nor refused, the remaining work is reporting the balance, animation and updating the
 * screen. UsingChuiZiTool ties the hammer's parts together: the button toggles it, the flashing
 * routine runs while it is set, and cancelling or striking clears it.
 */
#include "play/game_tools.h"

#include <algorithm>

#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/coin_balance.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/ui.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"
#include "rules/moves.h"
#include "services/track_event.h"

namespace {

// Both the strike's delay and the life of the hammer picture, so the picture goes as the blow
// lands.
constexpr float kHammerTime = 0.65f;

engine::Node* HammerIcon(const PlayScreen& screen) {
    engine::Node* button = screen.ToolButton(Tool::Hammer);
    return button ? button->child(0) : nullptr;
}

// Every cell of the board in play that has a close sign.
template <class Close>
void ForEachCloseSign(NormalGridCreater& grids, Close&& f) {
    // Cells without a close sign are skipped here, so the callbacks may use CloseTransform without
    // testing it.
    auto each = [&f](auto& cells) {
        for (auto& cell : cells)
            if (cell.CloseTransform)
                f(cell);
    };
    if (GlobalValue::Hexagon())
        each(grids.HexagonGridList);
    else
        each(grids.GridList);
}

}  // namespace

void GameTools::BindToolButtons() {
    auto bind = [](engine::Node* node, std::function<void()> action) {
        if (!node)
            return;
        if (auto* button = node->Get<engine::Button>()) {
            // Old listeners go first, so binding again does not make one press act twice.
            button->RemoveAllListeners();
            button->AddListener(std::move(action));
        }
    };
    bind(stage_.screen().ToolButton(Tool::Hammer), [this] { ClickChuiziBtn(); });
    bind(stage_.screen().ToolButton(Tool::Refresh), [this] { ClickRefreshBtn(); });
    bind(stage_.screen().ToolButton(Tool::Withdraw), [this] { ClickRetryBtn(); });
}

void GameTools::PayTool(const rules::Paid& paid) {
    OstraLib::TrackEvent::Track("GameCoins", "Coins", std::to_string(paid.coins));
}

void GameTools::ClickChuiziBtn() {
    if (game_.GameEnded())
        return;
    // Arming costs nothing; this check only keeps a player who cannot pay from arming. The price
    // is taken when the strike is decided.
    if (CoinBalance::Get() < game_.Game().prices.hammer) {
        GotoCoinStore();
        return;
    }
    WatchvideoCallBack_UseHammer();
}

// A second press while the hammer is armed puts it away.
void GameTools::WatchvideoCallBack_UseHammer() {
    if (UsingChuiZiTool) {
        CancelUseHammerBtn();
        return;
    }
    UsingChuiZiTool = true;
    if (engine::Node* icon = HammerIcon(stage_.screen()))
        stage_.engine().tweens.Scale(*icon, {1.3f, 1.3f}, 0.15f);
    stage_.engine().routines.Start(FlashCloseSignForUsingHammer(), &stage_.node());
}

engine::Routine GameTools::FlashCloseSignForUsingHammer() {
    for (;;) {
        if (!UsingChuiZiTool) {
            CancelUseHammerBtn();
            co_return;
        }
        auto flash = [this](auto& cell) {
            // The status is read afresh each round, so only cells occupied at that moment flash.
            if (cell.GridStatus != 1)
                return;
            cell.CloseTransform->SetActive(true);
            auto* sign = cell.CloseTransform->template Get<engine::SpriteRenderer>();
            if (!sign)
                return;
            sign->color = GlobalValue::InvisibleColor;
            auto sequence = stage_.engine().tweens.CreateSequence(cell.CloseTransform);
            sequence->Append(stage_.engine().tweens.Color(*sign, {1, 1, 1, 0.8f}, 0.65f));
            sequence->Append(stage_.engine().tweens.Color(*sign, GlobalValue::InvisibleColor, 0.65f));
        };
        ForEachCloseSign(*stage_.grids, flash);
        // One flash lasts 0.65 + 0.65 = 1.3 s, so each round ends with 0.45 s of rest and a sign's
        // sequence is over before its next one starts.
        co_await engine::WaitSeconds{1.75f};
    }
}

// Puts everything back to rest whether or not the hammer was armed, so repeating the call does no
// harm.
void GameTools::CancelUseHammerBtn() {
    UsingChuiZiTool = false;
    game_.Keys().ClearTarget();
    if (engine::Node* icon = HammerIcon(stage_.screen()))
        stage_.engine().tweens.Scale(*icon, {1, 1}, 0.15f);
    auto hide = [this](auto& cell) {
        // The running flash is stopped first, or it would go on writing the sign's colour after
        // the reset.
        stage_.engine().tweens.Kill(cell.CloseTransform);
        if (auto* sign = cell.CloseTransform->template Get<engine::SpriteRenderer>())
            sign->color = GlobalValue::InvisibleColor;
        cell.CloseTransform->SetActive(false);
    };
    ForEachCloseSign(*stage_.grids, hide);
}

void GameTools::UseHammerTool(engine::Vec2 finger) {
    if (game_.GameEnded())
        return;
    bool hex = GlobalValue::Hexagon();
    HexagonGridType* hexCell = hex ? stage_.grids->GetHexGrid(finger) : nullptr;
    GridType* rectCell = hex ? nullptr : stage_.grids->GetGrid(finger);
    // Stays -1 when the finger is over no cell of the board in play.
    int id = hexCell ? hexCell->GridID : rectCell ? rectCell->GridID : -1;
    // The drop the same touch let go plays first; the strike follows at its end.
    if (game_.Session().MovePlaying()) {
        // The point is kept rather than the cell, so the cell is looked up and tested again after
        // the move has changed the board. A later touch replaces the point.
        pendingStrike_ = finger;
        return;
    }
    // Touching an empty cell or outside the board puts the hammer away, and nothing is paid.
    if (id < 0 || !game_.Game().Occupied(id)) {
        CancelUseHammerBtn();
        return;
    }
    // Other tools may have been paid while the hammer was armed: a strike it can no longer pay for does
    // not happen, and the store opens instead.
    if (CoinBalance::Get() < game_.Game().prices.hammer) {
        CancelUseHammerBtn();
        GotoCoinStore();
        return;
    }
    MovePlan plan = game_.Decide(rules::Hammer{id});
    if (plan.busy || plan.refused || !plan.paid)
        return;
    stage_.screen().SetToolButtonsInteractable(false);
    // Disarmed before the blow is played, so the signs are gone and the flashing routine ends.
    CancelUseHammerBtn();
    // An id of 0 or more means the cell pointer of the board in play is set, so it can be read
    // without a test.
    CreateHammerTool(hex ? hexCell->Position : rectCell->Position);
    PayTool(*plan.paid);
    stage_.screen().ToolUsed(Tool::Hammer, game_.Game().prices.hammer);
    // The strike lands, then the cell empties and the passes play.
    if (hexCell)
        game_.Playback().Strike<HexOps>(std::move(plan), *hexCell, kHammerTime);
    else
        game_.Playback().Strike<RectOps>(std::move(plan), *rectCell, kHammerTime);
}

// The waiting point is emptied before the strike is tried, because UseHammerTool may store it
// again if another move is playing.
void GameTools::StrikeWaiting() {
    if (std::optional<engine::Vec2> strike = std::exchange(pendingStrike_, std::nullopt))
        UseHammerTool(*strike);
}

// The two turns take 0.35 + 0.2 = 0.55 s, which leaves the hammer still for the last 0.1 s before
// it is removed. Without a template only the picture is missing; the strike itself still plays.
void GameTools::CreateHammerTool(engine::Vec2 position) {
    const engine::Prefab* prefab = stage_.screen().HammerTemplate();
    if (!prefab || !*prefab)
        return;
    engine::Node& hammer = engine::Instantiate(*prefab, stage_.node());
    hammer.SetPosition({position.x + 0.35f, position.y + 0.5f, 0});
    auto sequence = stage_.engine().tweens.CreateSequence(&hammer);
    sequence->Append(stage_.engine().tweens.Rotate(hammer, -45, 0.35f));
    sequence->Append(stage_.engine().tweens.Rotate(hammer, 45, 0.2f));
    stage_.engine().routines.DelayedCall(
        kHammerTime, [&hammer] { hammer.Destroy(); }, &hammer);
}

bool GameTools::PayOrGoToStore(const MovePlan& plan) {
    if (plan.busy)
        return false;
    if (plan.refused) {
        // Other refusals end quietly; only a lack of coins leads to the store.
        if (plan.refused->why == rules::Refusal::NotEnoughCoins)
            GotoCoinStore();
        return false;
    }
    if (plan.paid)
        PayTool(*plan.paid);
    return true;
}

void GameTools::ClickRefreshBtn() {
    if (game_.GameEnded())
        return;
    if (PayOrGoToStore(game_.Decide(rules::Refresh{})))
        WatchvideoCallBack_Refresh();
}

void GameTools::WatchvideoCallBack_Refresh() {
    stage_.screen().SetToolButtonsInteractable(false);
    engine::Node* piece = stage_.blocks->CurrentHexBlock ? stage_.blocks->CurrentHexBlock->BlockObj
                          : stage_.blocks->CurrentBlock  ? stage_.blocks->CurrentBlock->BlockObj
                                                         : nullptr;
    // The piece is replaced only after the old one has shrunk into the button for 0.5 s. With no
    // piece or no button there is no flight to wait for, and it is replaced at once.
    auto replace = [this] { stage_.blocks->ReFreshBlock(true); };
    if (engine::Node* button = stage_.screen().ToolButton(Tool::Refresh); piece && button) {
        stage_.engine().tweens.Move(*piece, button->position(), 0.5f);
        stage_.engine().tweens.Scale(*piece, {0, 0}, 0.5f)->OnComplete(replace);
    } else {
        replace();
    }
    stage_.screen().ToolUsed(Tool::Refresh, game_.Game().prices.refresh);
}

void GameTools::ClickRetryBtn() {
    if (game_.GameEnded())
        return;
    // A false answer leaves the scene as it was, so the board is restored only for a withdraw the
    // rules accepted.
    if (!PayOrGoToStore(game_.Decide(rules::Withdraw{})))
        return;
    if (GlobalValue::Hexagon())
        Restore<HexOps>();
    else
        Restore<RectOps>();
    stage_.screen().ToolUsed(Tool::Withdraw, game_.Game().prices.withdraw);
}

// The board and the piece show the game the rules restored, which they already made the history's
// latest entry; it was saved when the rules decided it, without a history entry.
template <class Ops>
void GameTools::Restore() {
    const rules::State& game = game_.Game();
    game_.Upkeep().ShowGameCells(game);
    const rules::Piece& piece = game.piece;
    // Only the first CellCount numbers belong to the piece: with a count of 2, entries 0 and 1 are
    // copied and the rest are left out.
    std::vector<int> numbers(piece.numbers.begin(), piece.numbers.begin() + piece.CellCount(game.board));
    stage_.blocks->MakePiece(piece.shape, numbers);
    // Comes after ShowGameCells, since the ceilings and strips are read from the cells it fills
    // in.
    game_.Upkeep().Redraw<Ops>();
}

void GameTools::GotoCoinStore() {
    stage_.screen().OpenCoinStore();
}

void GameTools::FailedByNotEnoughCoin() {
    stage_.screen().PopTip("金币不足", "Not Enough");
}

// Takes the loading display away along with showing the tip; coins and game stay as they are.
void GameTools::FailedCallBack() {
    stage_.screen().PopTip("暂时无资源", "Not Ready");
    stage_.screen().HideLoading();
    engine::Log("video call back failed");
}
