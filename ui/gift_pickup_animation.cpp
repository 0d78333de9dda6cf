// A gift box's animations.
#include "ui/gift_pickup_animation.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/ui.h"
#include "services/common.h"
#include "ui/button_manager.h"
#include "ui/gift_pickup_controller.h"
#include "ui/score_manager.h"

namespace {

// Seconds waited after a shake has finished, so two shakes start further apart than this by the
// length of one shake.
constexpr float kShakePeriod = 3;

}  // namespace

// The resting places of the coin and its number are recorded before a tween moves them; GoldPop
// and GoldRePop bring both back there. The parts are found by name, and the animations below use
// them without a null check, so a box must contain all five before one is started.
void GiftPickupAnimation::Awake() {
    engine::Node& box = node();
    boxHead = box.FindDescendant("head");
    targetHor = box.FindDescendant("targetHor");
    targetVer = box.FindDescendant("targetVer");
    gold = box.FindDescendant("gold");
    goldNum = box.FindDescendant("goldNum");
    if (gold)
        goldOriginalPos = gold->localPosition();
    if (goldNum)
        goldNumOriginalPos = goldNum->localPosition();
}

void GiftPickupAnimation::Update() {
    // Once the box is marked open, a tilt left over from shaking is straightened here. The 0.01
    // tolerance avoids writing the rotation for a negligible remainder.
    if (openCheck && std::abs(node().localRotation()) > 0.01f)
        node().SetLocalRotation(0);
}

void GiftPickupAnimation::SetCoinNum(int coins) {
    // Kept apart from the label because GoldPop passes this number on when the coin is out; the
    // label only displays it.
    realCoin = coins;
    if (goldNum)
        if (auto* text = goldNum->Get<engine::UiText>())
            text->text = std::to_string(coins);
}

void GiftPickupAnimation::SetPosIndex(int index) {
    posIndex = index;
    // The index is captured by value and the controller is looked up at the press, so a press
    // without a controller does nothing. Each call adds another listener, so call this once per
    // box.
    if (auto* button = node().Get<engine::Button>())
        button->AddListener([index] {
            if (GiftPickupController::instance)
                GiftPickupController::instance->OnGiftOpen(index);
        });
}

void GiftPickupAnimation::GoldMoveScale() {
    engine::TweenManager& tweens = engine()->tweens;
    auto sequence = tweens.CreateSequence(&node());
    engine::Vec3 inside = targetHor->localPosition();
    // Append starts a step and Join runs alongside it, so the coin and its number drop and shrink
    // together. SetEase gives back a reference, hence shared_from_this to obtain the pointer the
    // sequence takes.
    sequence->Append(
        tweens.LocalMove(*goldNum, inside, duration)->SetEase(engine::Ease::OutBounce).shared_from_this());
    sequence->Join(tweens.Scale(*goldNum, {0.1f, 0.1f}, duration));
    sequence->Join(
        tweens.LocalMove(*gold, inside, duration)->SetEase(engine::Ease::OutBounce).shared_from_this());
    sequence->Join(tweens.Scale(*gold, {0.1f, 0.1f}, duration));
    // The lid closes only after both parts are inside, in a sequence of its own.
    sequence->AppendCallback([this] { CloseGiftBox(); });
}

void GiftPickupAnimation::CloseGiftBox() {
    engine::TweenManager& tweens = engine()->tweens;
    auto sequence = tweens.CreateSequence(&node());
    // The lid slides back and turns level in one step; the box shakes only after that.
    sequence->Append(tweens.LocalMove(*boxHead, targetHor->localPosition(), duration));
    sequence->Join(tweens.LocalRotate(*boxHead, 0, duration));
    sequence->Append(tweens.ShakePosition(node(), 0.5f, 5, 10));
}

void GiftPickupAnimation::OpenGiftBox() {
    engine::TweenManager& tweens = engine()->tweens;
    auto sequence = tweens.CreateSequence(&node());
    // The lid moves aside while turning to 120, and the coin pops only when it is out of the way.
    sequence->Append(tweens.LocalMove(*boxHead, targetVer->localPosition(), duration));
    sequence->Join(tweens.LocalRotate(*boxHead, 120, duration));
    sequence->AppendCallback([this] { GoldPop(); });
}

void GiftPickupAnimation::GoldPop() {
    engine::TweenManager& tweens = engine()->tweens;
    tweens.LocalMove(*goldNum, goldNumOriginalPos, duration);
    tweens.Scale(*goldNum, {1, 1}, duration);
    tweens.LocalMove(*gold, goldOriginalPos, duration);
    // The four tweens start together and last equally long, so the end of this one stands for all.
    // The coin rests at scale 0.3, its number at 1. realCoin is read at that end, not when the pop
    // starts.
    tweens.Scale(*gold, {0.3f, 0.3f}, duration)->OnComplete([this] {
        if (ButtonManager* buttons = ButtonManager::instance())
            buttons->gift.SelecteGiftCallback(realCoin);
    });
}

// Repeats the pop without reporting to the gift handler, so replaying it does not call
// SelecteGiftCallback again.
void GiftPickupAnimation::GoldRePop() {
    engine::TweenManager& tweens = engine()->tweens;
    for (engine::Node* part : {goldNum, gold}) {
        // Running tweens are stopped first, or they would go on moving the part after it has been
        // put back inside the box at scale 0.
        tweens.Kill(part);
        part->SetLocalPosition(targetHor->localPosition());
        part->SetLocalScale({0, 0});
    }
    tweens.LocalMove(*goldNum, goldNumOriginalPos, duration);
    tweens.Scale(*goldNum, {1, 1}, duration);
    tweens.LocalMove(*gold, goldOriginalPos, duration);
    tweens.Scale(*gold, {0.3f, 0.3f}, duration);
}

void GiftPickupAnimation::StartShakeLoop() {
    needToShake = true;
    loop_ = engine()->routines.Start(ShakeLoop(), &node());
}

void GiftPickupAnimation::StopShake() {
    // The flag alone would let the loop sleep out its wait, up to 3 s, before ending, so the
    // routine is stopped as well.
    needToShake = false;
    if (loop_)
        engine()->routines.Stop(loop_);
    loop_ = 0;
    // A shake cut short can leave the box tilted, so the rotation is reset after the tween is
    // gone.
    engine()->tweens.Kill(&node());
    node().SetLocalRotation(0);
}

engine::Routine GiftPickupAnimation::ShakeLoop() {
    while (needToShake) {
        if (ScoreManager* score = ScoreManager::instance())
            co_await score->Shake(&node());
        // The wait stands outside the check, so the loop still yields when there is no
        // ScoreManager and cannot spin within one frame.
        co_await engine::WaitSeconds{kShakePeriod};
    }
}
