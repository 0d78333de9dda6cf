// The gift dialog's sequence of boxes.
#include "ui/gift_pickup_controller.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"
#include "ui/button_manager.h"
#include "ui/gift_pickup_animation.h"

// Runs one round of three boxes as a chain in which each step starts the next by a delayed call or
// a tween's completion. GifPickupStart builds the boxes, MoveCenter gathers them, OnShakeComplete
// deals the amounts again and lets taps in, and OnGiftOpen takes one pick and hands it to
// GiftOpenSetting. The steps share giftPickup, indexed by place, while currPickupGift and
// currPickCoinNum carry the pick on to DoubleGoldPop, which needs an opened box.
void GiftPickupController::Awake() {
    engine::ClaimInstance(instance, *this);
}

void GiftPickupController::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

// The index must be 0 to 2. Callers here use the result unchecked, so GifPickupStart must have
// filled the slots first.
GiftPickupAnimation* GiftPickupController::Box(int index) const {
    engine::Node* box = giftPickup[static_cast<size_t>(index)];
    return box ? box->Get<GiftPickupAnimation>() : nullptr;
}

// Three different amounts, shown on open boxes for a second; then they sink in, the boxes close and meet.
void GiftPickupController::GifPickupStart() {
    engine::Engine& eng = *engine();
    if (halo)
        halo->SetActive(false);
    // Looping by reference lets the null reach the array, so no slot keeps pointing at a destroyed
    // box of the last round.
    for (engine::Node*& box : giftPickup) {
        if (box)
            box->Destroy();
        box = nullptr;
    }
    enableOpenGift = false;
    std::vector<int> left(coinArr.begin(), coinArr.end());
    std::array<engine::Node*, 3> targets = {leftTarget, centerTarget, rightTarget};
    for (int i = 0; i < 3; ++i) {
        // Drawing without putting back keeps the three amounts different: index 2 of the full
        // table gives 25, and once that is erased index 2 means 30.
        auto at = left.begin() + eng.random.Range(0, static_cast<int>(left.size()));
        int coins = *at;
        left.erase(at);
        engine::Node* target = targets[static_cast<size_t>(i)];
        // The box becomes a sibling of its target, so the target's local position can be copied as
        // it is.
        engine::Node& box = engine::Instantiate(giftPickupTemplate, *target->parent());
        box.SetLocalPosition(target->localPosition());
        box.SetLocalRotation(0);
        GiftPickupAnimation& animation = *box.Get<GiftPickupAnimation>();
        animation.SetPosIndex(i);
        animation.SetCoinNum(coins);
        giftPickup[static_cast<size_t>(i)] = &box;
    }
    eng.routines.DelayedCall(
        1,
        [this] {
            for (int i = 0; i < 3; ++i)
                Box(i)->GoldMoveScale();
            engine()->routines.DelayedCall(
                1.2f, [this] { MoveCenter(); }, &node());
        },
        &node());
}

void GiftPickupController::MoveCenter() {
    engine::TweenManager& tweens = engine()->tweens;
    engine::Node* center = giftPickup[CENTER];
    engine::Node* leftBox = giftPickup[LEFT];
    engine::Node* rightBox = giftPickup[RIGHT];
    tweens.LocalMove(*leftBox, center->localPosition(), duration)->OnComplete([leftBox] {
        leftBox->SetActive(false);
    });
    // Both moves last equally long, but only this one carries the sequence on, so the shake and
    // what follows it start once.
    tweens.LocalMove(*rightBox, center->localPosition(), duration)->OnComplete([this, rightBox, center] {
        rightBox->SetActive(false);
        engine()->tweens.ShakeScale(*center, 0.5f, 1, 10)->OnComplete([this] { OnShakeComplete(); });
    });
}

void GiftPickupController::OnShakeComplete() {
    giftPickup[LEFT]->SetActive(true);
    giftPickup[RIGHT]->SetActive(true);
    // Dealt before the jumps begin, while the three boxes still lie on one spot.
    ResetCoinNum();
    engine::TweenManager& tweens = engine()->tweens;
    tweens.LocalJump(*giftPickup[LEFT], leftTarget->localPosition(), 80, 1, duration);
    tweens.LocalJump(*giftPickup[RIGHT], rightTarget->localPosition(), 80, 1, duration)->OnComplete([this] {
        for (int i = 0; i < 3; ++i)
            Box(i)->StartShakeLoop();
        enableOpenGift = true;
        if (ButtonManager* buttons = ButtonManager::instance())
            buttons->gift.SelectGiftTipShow();
    });
}

// Collects the amounts before writing any, since SetCoinNum would otherwise change what is still
// to be dealt. From 15, 30, 50 the draws 1, 0, 0 deal 30, 15, 50; a box may also get its own
// amount back.
void GiftPickupController::ResetCoinNum() {
    std::vector<int> amounts;
    for (int i = 0; i < 3; ++i)
        amounts.push_back(Box(i)->realCoin);
    for (int i = 0; i < 3; ++i) {
        auto at = amounts.begin() + engine()->random.Range(0, static_cast<int>(amounts.size()));
        Box(i)->SetCoinNum(*at);
        amounts.erase(at);
    }
}

void GiftPickupController::OnGiftOpen(int posIndex) {
    if (!enableOpenGift)
        return;
    currPickupGift = posIndex;
    for (int i = 0; i < 3; ++i)
        Box(i)->StopShake();
    for (int i = 0; i < 3; ++i)
        if (i != posIndex)
            giftPickup[static_cast<size_t>(i)]->SetActive(false);
    // The centre box is already in place, yet it still gets a short tween, because GiftOpenSetting
    // runs from the tween's completion.
    float travel = posIndex == CENTER ? 0.1f : duration;
    // Cleared before the move starts, so a second tap during the travel returns at the top.
    enableOpenGift = false;
    engine::Node& picked = *giftPickup[static_cast<size_t>(posIndex)];
    Box(posIndex)->openCheck = true;
    engine()
        ->tweens.LocalMove(picked, centerTarget->localPosition(), travel)
        ->SetEase(engine::Ease::InOutBack)
        .OnComplete([this] { GiftOpenSetting(); });
}

void GiftPickupController::GiftOpenSetting() {
    engine::Node& picked = *giftPickup[static_cast<size_t>(currPickupGift)];
    picked.SetLocalRotation(0);
    GiftPickupAnimation& box = *Box(currPickupGift);
    box.OpenGiftBox();
    currPickCoinNum = box.realCoin;
    engine()->routines.DelayedCall(
        duration,
        [this] {
            if (halo)
                halo->SetActive(true);
        },
        &node());
}

// Doubles the stored amount on each call, so 25 becomes 50 and a further call would make it 100.
void GiftPickupController::DoubleGoldPop() {
    currPickCoinNum *= 2;
    GiftPickupAnimation& box = *Box(currPickupGift);
    box.SetCoinNum(currPickCoinNum);
    box.GoldRePop();
}
