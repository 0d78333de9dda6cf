// The three tools: the hammer smashes one cell, refresh replaces the waiting piece, withdraw takes back
// the last move. Each is paid with coins; its price doubles with every use in the game.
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

// Longer than the swing in CreateHammerTool, whose two turns take 0.35 + 0.2 = 0.55, so the cell
// empties and the hammer vanishes 0.1 after the swing ends.
constexpr float kHammerTime = 0.65f;

engine::Node* HammerIcon(const PlayScreen& screen) {
    engine::Node* button = screen.ToolButton(Tool::Hammer);
    return button ? button->child(0) : nullptr;
}

// Serves both boards' cell lists. Cells without a CloseTransform are passed over, so f may
// dereference it unchecked.
template <class Cells, class Close>
void ForEachCloseSign(Cells& cells, Close&& f) {
    for (auto& cell : cells)
        if (cell.CloseTransform)
            f(cell);
}

}  // namespace

void NormalGameController::BindToolButtons() {
    auto bind = [](engine::Node* node, std::function<void()> action) {
        if (!node)
            return;
        if (auto* button = node->Get<engine::Button>()) {
            // Old listeners go first, so binding again cannot make one click run its tool twice.
            button->RemoveAllListeners();
            button->AddListener(std::move(action));
        }
    };
    bind(screen().ToolButton(Tool::Hammer), [this] { ClickChuiziBtn(); });
    bind(screen().ToolButton(Tool::Refresh), [this] { ClickRefreshBtn(); });
    bind(screen().ToolButton(Tool::Withdraw), [this] { ClickRetryBtn(); });
}

// Only reports the payment. The coins were already taken by Cascade::Pay when the move was
// resolved.
void NormalGameController::PayTool(const rules::Paid& paid) {
    OstraLib::TrackEvent::Track("GameCoins", "Coins", std::to_string(paid.coins));
}

// Nothing is paid on this click: it arms the hammer, and the strike pays. A balance equal to the
// price is enough.
void NormalGameController::ClickChuiziBtn() {
    if (gameEnded)
        return;
    if (CoinBalance::Get() < Game().prices.hammer) {
        GotoCoinStore();
        return;
    }
    WatchvideoCallBack_UseHammer();
}

void NormalGameController::WatchvideoCallBack_UseHammer() {
    // The same call disarms an armed hammer, so a second click on the button takes the first one
    // back.
    if (UsingChuiZiTool) {
        CancelUseHammerBtn();
        return;
    }
    // Must be set before the routine starts, because the routine's first check would otherwise
    // cancel the hammer at once.
    UsingChuiZiTool = true;
    if (engine::Node* icon = HammerIcon(screen()))
        engine()->tweens.Scale(*icon, {1.3f, 1.3f}, 0.15f);
    engine()->routines.Start(FlashCloseSignForUsingHammer(), &node());
}

// Each round fades the signs in and out in 0.65 + 0.65 = 1.3 and starts the next at 1.75, which
// leaves a pause of 0.45. The flag is read only at the start of a round, so the routine can
// outlive a cancel by up to one round; its own cancel call then just repeats the resting state.
engine::Routine NormalGameController::FlashCloseSignForUsingHammer() {
    for (;;) {
        if (!UsingChuiZiTool) {
            CancelUseHammerBtn();
            co_return;
        }
        auto flash = [this](auto& cell) {
            // Only cells with status 1 flash; a smashed cell is set to 0 and stays dark.
            if (cell.GridStatus != 1)
                return;
            cell.CloseTransform->SetActive(true);
            auto* sign = cell.CloseTransform->template Get<engine::SpriteRenderer>();
            if (!sign)
                return;
            sign->color = GlobalValue::InvisibleColor;
            auto sequence = engine()->tweens.CreateSequence(cell.CloseTransform);
            sequence->Append(engine()->tweens.Color(*sign, {1, 1, 1, 0.8f}, 0.65f));
            sequence->Append(engine()->tweens.Color(*sign, GlobalValue::InvisibleColor, 0.65f));
        };
        if (GlobalValue::Hexagon())
            ForEachCloseSign(grids_->HexagonGridList, flash);
        else
            ForEachCloseSign(grids_->GridList, flash);
        co_await engine::WaitSeconds{1.75f};
    }
}

// Reached from a second click, a strike, a strike that cannot happen and the end of the flashing,
// so it has to work when the hammer is already disarmed. It sets fixed resting values instead of
// undoing steps.
void NormalGameController::CancelUseHammerBtn() {
    UsingChuiZiTool = false;
    keys_.ClearTarget();
    if (engine::Node* icon = HammerIcon(screen()))
        engine()->tweens.Scale(*icon, {1, 1}, 0.15f);
    auto hide = [this](auto& cell) {
        // The running fade is killed before the colour is reset, or it would go on writing its own
        // colour over the invisible one.
        engine()->tweens.Kill(cell.CloseTransform);
        if (auto* sign = cell.CloseTransform->template Get<engine::SpriteRenderer>())
            sign->color = GlobalValue::InvisibleColor;
        cell.CloseTransform->SetActive(false);
    };
    if (GlobalValue::Hexagon())
        ForEachCloseSign(grids_->HexagonGridList, hide);
    else
        ForEachCloseSign(grids_->GridList, hide);
}

// The rules decide and pay first, and only then does the screen play the strike. From the Resolve
// call on, Game() already holds the finished result while the cells still show the old board.
void NormalGameController::UseHammerTool(engine::Vec2 finger) {
    if (gameEnded)
        return;
    bool hex = GlobalValue::Hexagon();
    HexagonGridType* hexCell = hex ? grids_->GetHexGrid(finger) : nullptr;
    GridType* rectCell = hex ? nullptr : grids_->GetGrid(finger);
    // -1 means no cell under the finger; it is tested before Occupied, which therefore never gets
    // it as an index.
    int id = hexCell ? hexCell->GridID : rectCell ? rectCell->GridID : -1;
    // The drop the same touch let go plays first; the strike follows at its end.
    if (session_.MovePlaying()) {
        // The finger's position is kept, not the cell, and the hammer stays armed. PieceReady lets
        // the strike go ahead, while NoMoveLeft forgets it.
        pendingStrike_ = finger;
        return;
    }
    if (id < 0 || !Game().Occupied(id)) {
        CancelUseHammerBtn();
        return;
    }
    // Other tools may have been paid while the hammer was armed: a strike it can no longer pay for does
    // not happen, and the store opens instead.
    if (CoinBalance::Get() < Game().prices.hammer) {
        CancelUseHammerBtn();
        GotoCoinStore();
        return;
    }
    MovePlan plan = Resolve(rules::Hammer{id});
    if (plan.busy || plan.refused || !plan.paid)
        return;
    plan_ = std::move(plan);
    // Set together with the new plan, so that PlayNextPass begins with this plan's first pass and
    // not where the last move stopped.
    nextPass_ = 0;
    screen().SetToolButtonsInteractable(false);
    CancelUseHammerBtn();
    CreateHammerTool(hex ? hexCell->Position : rectCell->Position);
    PayTool(*plan_.paid);
    // Resolve has already raised the price, so this is the cost of the next strike, not of the one
    // just paid.
    screen().ToolUsed(Tool::Hammer, Game().prices.hammer);
    // The strike lands, then the cell empties and the passes play.
    engine()->routines.DelayedCall(
        kHammerTime,
        [this, hexCell, rectCell] {
            // Matches the rules' own call for a hammer, Resolve(0, true), whose chain also starts
            // at 0.
            ContinuousTimes = 0;
            useTool = true;
            auto smash = [](auto& cell) {
                cell.GridStatus = 0;
                cell.Number = -1;
                ShowCellLook(cell);
            };
            if (hexCell)
                smash(*hexCell);
            else
                smash(*rectCell);
            PlayNextPass();
        },
        &node());
}

// Without a template no hammer is shown, but the strike still happens, because UseHammerTool times
// the smash by itself.
void NormalGameController::CreateHammerTool(engine::Vec2 position) {
    const engine::Prefab* prefab = screen().HammerTemplate();
    if (!prefab || !*prefab)
        return;
    engine::Node& hammer = engine::Instantiate(*prefab, node());
    hammer.SetPosition({position.x + 0.35f, position.y + 0.5f, 0});
    auto sequence = engine()->tweens.CreateSequence(&hammer);
    sequence->Append(engine()->tweens.Rotate(hammer, -45, 0.35f));
    sequence->Append(engine()->tweens.Rotate(hammer, 45, 0.2f));
    engine()->routines.DelayedCall(
        kHammerTime, [&hammer] { hammer.Destroy(); }, &hammer);
}

// True only when the move was taken. The store opens for missing coins alone; other refusals, such
// as nothing to withdraw, end quietly.
bool NormalGameController::PayOrGoToStore(const MovePlan& plan) {
    if (plan.busy)
        return false;
    if (plan.refused) {
        if (plan.refused->why == rules::Refusal::NotEnoughCoins)
            GotoCoinStore();
        return false;
    }
    if (plan.paid)
        PayTool(*plan.paid);
    return true;
}

void NormalGameController::ClickRefreshBtn() {
    if (gameEnded)
        return;
    // No balance check is needed here, unlike for the hammer: the rules compare coins and price
    // themselves and refuse the move.
    if (PayOrGoToStore(Resolve(rules::Refresh{})))
        WatchvideoCallBack_Refresh();
}

// The rules have already drawn the new piece; the old one is still on screen and shrinks into the
// button before it is replaced.
void NormalGameController::WatchvideoCallBack_Refresh() {
    screen().SetToolButtonsInteractable(false);
    engine::Node* piece = blocks_->CurrentHexBlock ? blocks_->CurrentHexBlock->BlockObj
                          : blocks_->CurrentBlock  ? blocks_->CurrentBlock->BlockObj
                                                   : nullptr;
    auto replace = [this] { blocks_->ReFreshBlock(true); };
    if (engine::Node* button = screen().ToolButton(Tool::Refresh); piece && button) {
        engine()->tweens.Move(*piece, button->position(), 0.5f);
        // Only one of the two parallel tweens carries the callback, so the piece is replaced once.
        engine()->tweens.Scale(*piece, {0, 0}, 0.5f)->OnComplete(replace);
    } else {
        // With no piece or no button there is nothing to animate, but the new piece must still
        // appear.
        replace();
    }
    screen().ToolUsed(Tool::Refresh, Game().prices.refresh);
}

void NormalGameController::ClickRetryBtn() {
    if (gameEnded)
        return;
    if (!PayOrGoToStore(Resolve(rules::Withdraw{})))
        return;
    if (GlobalValue::Hexagon())
        Restore<HexOps>();
    else
        Restore<RectOps>();
    screen().ToolUsed(Tool::Withdraw, Game().prices.withdraw);
}

// The board and the piece show the game the rules restored, which they already made the history's
// latest entry; it was saved when the rules decided it, without a history entry.
template <class Ops>
void NormalGameController::Restore() {
    ShowGameCells();
    const rules::Piece& piece = Game().piece;
    // The piece's number array has a fixed size, and only its first CellCount entries belong to
    // the shape. No turn is passed on, since the rules reset it to 0.
    std::vector<int> numbers(piece.numbers.begin(), piece.numbers.begin() + piece.CellCount(Game().board));
    blocks_->MakePiece(piece.shape, numbers);
    if constexpr (Ops::kHexagon) {
        UpdateGridBoundarys();
        UpdateLimitationPosys();
    } else {
        UpdateRectGridBoundarys();
        UpdateRectLimitationPosys();
    }
}

void NormalGameController::GotoCoinStore() {
    screen().OpenCoinStore();
}

void NormalGameController::FailedByNotEnoughCoin() {
    screen().PopTip("金币不足", "Not Enough");
}

void NormalGameController::FailedCallBack() {
    screen().PopTip("暂时无资源", "Not Ready");
    screen().HideLoading();
    engine::Log("video call back failed");
}
