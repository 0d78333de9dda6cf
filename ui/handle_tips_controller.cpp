#include "ui/handle_tips_controller.h"

#include "board/global_value.h"
#include "engine/core/engine.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui.h"
#include "play/jf_touch.h"
#include "ui/button_manager.h"
#include "ui/theme_manager.h"

namespace {

std::string DragCaption() {
    return GlobalValue::isChinese ? "拖动放置" : "Drag here";
}
std::string TapCaption() {
    return GlobalValue::isChinese ? "点击旋转" : "Tap to rotate";
}

// The hand: a fingertip ring over a soft halo, drawn above the pieces and under the interface, so every
// dialog covers it.
std::unique_ptr<engine::Node> MakeHand() {
    auto hand = std::make_unique<engine::Node>("Hand");
    auto& sprite = hand->Add<engine::SpriteRenderer>();
    sprite.sprite = "hand";
    sprite.size = {4.4f, 4.4f};
    sprite.sorting = {"Flying", 100};
    hand->SetLocalScale({0.5f, 0.5f});
    return hand;
}

}  // namespace

void HandleTipsController::Awake() {
    Singleton::Awake();
    // Set in Awake because Start makes the hand from it.
    HandleTemplate = MakeHand;
}

void HandleTipsController::OnDestroy() {
    if (hint_)
        engine()->routines.Stop(hint_);
    Singleton::OnDestroy();
}

void HandleTipsController::Start() {
    if (engine::Node* caption = ButtonManager::instance()->TutorialText)
        caption->SetActive(true);
    ContentText = DragCaption();
    ShowCaption(ContentText);
    HandleObj = &engine::Instantiate(HandleTemplate, node());
    // The routine waits 0.25 s before it first places the hand, so the hand is put at its starting
    // point here.
    HandleObj->SetPosition(BeginPos);
    hint_ = engine()->routines.Start(StartToMoveHandleTips(HandleObj), &node());
}

void HandleTipsController::Update() {
    // A dialog over the game (the pause, the store, ...) stops the hint; it starts again when it goes.
    const ButtonManager* buttons = ButtonManager::instance();
    bool held = buttons && buttons->InputHeld();
    if (held != held_) {
        held_ = held;
        if (held)
            StopHandleObj();
        else
            GetHintRoutine(HandleStep);
    }
    if (held)
        return;
    const engine::Input& input = engine()->input;
    if (JFTouch::WrongTouch(input))
        return;
    if (JFTouch::TouchBegin(input))
        StopHandleObj();
    if (JFTouch::TouchEnd(input))
        GetHintRoutine(HandleStep);
}

// One hint at a time: a finger lifted without having been put down here (the tap on the menu's mode
// button ends in the game's first frames) must not start a second hint that nothing could stop.
void HandleTipsController::GetHintRoutine(int step) {
    if (hint_)
        engine()->routines.Stop(hint_);
    hint_ = 0;
    // Any step other than 0, 1 or 2 leaves no hint running.
    if (step == 0 || step == 2) {
        ContentText = DragCaption();
        hint_ = engine()->routines.Start(StartToMoveHandleTips(HandleObj), &node());
    } else if (step == 1) {
        ContentText = TapCaption();
        hint_ = engine()->routines.Start(StartToScaleHandleTips(HandleObj), &node());
    }
}

void HandleTipsController::StopHandleObj() {
    ShowCaption("");
    // The slide has to end before the hand is moved away, or it would pull the hand back to the
    // board.
    engine()->tweens.Kill(HandleObj);
    HandleObj->SetPosition({-20, 0});
    if (hint_)
        engine()->routines.Stop(hint_);
    hint_ = 0;
}

// One round is a 1.25 s slide and 0.1 s of rest at the end point, then the hand jumps back. The
// caption is written each round because StopHandleObj blanks it. The loop has no end of its own:
// it runs until hint_ is stopped.
engine::Routine HandleTipsController::StartToMoveHandleTips(engine::Node* hand) {
    co_await engine::WaitSeconds{0.25f};
    for (;;) {
        hand->SetPosition(BeginPos);
        ShowCaption(ContentText);
        engine()->tweens.Move(*hand, EndPos, 1.25f);
        co_await engine::WaitSeconds{1.35f};
    }
}

// Shows a tap by growing and shrinking the hand in place at BeginPos. The two scalings of 0.75 s
// fill the 1.5 s wait, so a new round starts as the old one ends; keep them equal, or sequences
// would overlap or pause.
engine::Routine HandleTipsController::StartToScaleHandleTips(engine::Node* hand) {
    OriginalSize = {0.25f, 0.25f};
    EnlargeSize = {0.5f, 0.5f};
    co_await engine::WaitSeconds{0.25f};
    for (;;) {
        hand->SetLocalScale(OriginalSize);
        hand->SetPosition(BeginPos);
        ShowCaption(ContentText);
        auto sequence = engine()->tweens.CreateSequence(hand);
        sequence->Append(engine()->tweens.Scale(*hand, EnlargeSize, 0.75f));
        sequence->Append(engine()->tweens.Scale(*hand, OriginalSize, 0.75f));
        co_await engine::WaitSeconds{1.5f};
    }
}

void HandleTipsController::ShowCaption(const std::string& text) {
    ButtonManager* buttons = ButtonManager::instance();
    engine::Node* caption = buttons ? buttons->TutorialText : nullptr;
    if (!caption)
        return;
    if (auto* label = caption->Get<engine::UiText>())
        label->text = text;
    if (auto* pill = caption->Get<engine::Image>())
        pill->color = ThemeManager::SurfaceColor("UIPanel").WithAlpha(text.empty() ? 0 : 0.92f);
}
