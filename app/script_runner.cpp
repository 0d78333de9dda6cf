// The script runner: one step of the current command per frame, commands without frames in between.
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/state_dump.h"
#include "board/normal_grid_creater.h"
#include "engine/core/log.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/camera.h"
#include "ui/button_manager.h"

namespace {

// Rounds to the nearest whole frame: 0.5 s is 30 frames and 0.02 s is 1.2, so 1. Anything under
// half a frame becomes 0, and a wait that short takes no frame at all.
int FramesOf(float seconds) {
    return static_cast<int>(std::lround(seconds * ScriptRunner::kFramesPerSecond));
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out)
    : commands_(std::move(commands)), out_(out) {}

// Walks commands_ from next_ until one asks for a frame, then returns and resumes the same command
// on the next call. framesUsed_ is the only memory a command has between calls: it counts the
// frames already granted to it and so tells Advance which step is due.
bool ScriptRunner::BeforeFrame(engine::Engine& eng) {
    while (!over_ && next_ < commands_.size()) {
        // A step that ended the script gets no frame, even if it asked for one.
        if (Advance(eng, commands_[next_]) == Progress::NeedsFrame && !over_) {
            ++framesUsed_;
            return true;
        }
        // Done costs no frame: the next command starts in this same call, with its step count back
        // at 0. A tap therefore takes exactly two frames, and the command after it feeds the
        // third.
        ++next_;
        framesUsed_ = 0;
    }
    over_ = true;
    return false;
}

ScriptRunner::Progress ScriptRunner::Advance(engine::Engine& eng, const ScriptCommand& command) {
    engine::Vec2 screen;
    switch (command.op) {
        case ScriptOp::Down:
        case ScriptOp::Move:
        case ScriptOp::Up:
            if (framesUsed_ > 0)
                return Progress::Done;
            if (!Finger(eng, command, command.op == ScriptOp::Up ? fingerAt_ : command.at, screen))
                return Progress::Done;
            if (command.op == ScriptOp::Down)
                eng.input.PointerDown(0, screen);
            else if (command.op == ScriptOp::Move)
                eng.input.PointerMove(0, screen);
            else
                eng.input.PointerUp(0, screen);
            return Progress::NeedsFrame;
        case ScriptOp::Tap:
            if (framesUsed_ > 1 || !Finger(eng, command, command.at, screen))
                return Progress::Done;
            if (framesUsed_ == 0)
                eng.input.PointerDown(0, screen);
            else
                eng.input.PointerUp(0, screen);
            return Progress::NeedsFrame;
        case ScriptOp::Drag:
            return Drag(eng, command);
        case ScriptOp::Wait:
            return framesUsed_ < FramesOf(command.seconds) ? Progress::NeedsFrame : Progress::Done;
        case ScriptOp::Background:
            // The app's background notice, frames in which no clock moves, then the foreground notice.
            if (framesUsed_ == 0)
                eng.SetApplicationPaused(true);
            if (framesUsed_ < FramesOf(command.seconds))
                return Progress::NeedsFrame;
            eng.SetApplicationPaused(false);
            return Progress::Done;
        case ScriptOp::Size:
            if (framesUsed_ > 0)
                return Progress::Done;
            // What the window does when its size changes; the new size shows from the next frame on.
            eng.SetScreenSize(command.size);
            return Progress::NeedsFrame;
        case ScriptOp::Settle:
            return Settle(eng, command);
        case ScriptOp::Pref:
            Pref(eng, command);
            return Progress::Done;
        case ScriptOp::Menu:
            return Menu(command);
        case ScriptOp::Click:
            return Click(eng, command);
        case ScriptOp::Key:
            if (framesUsed_ > 0)
                return Progress::Done;
            // A press and its release, as a quick tap of the key gives between two frames.
            eng.input.KeyDown(command.pressed);
            eng.input.KeyUp(command.pressed);
            return Progress::NeedsFrame;
        case ScriptOp::Dump:
            // What a dump shows is on disk too: the saved games and the settings are written first, so a
            // run killed after it finds them (the writer works off the main thread in between).
            eng.files().Finish();
            eng.store().WaitForWrites();
            out_ << DumpGameState() << '\n' << std::flush;
            return Progress::Done;
        case ScriptOp::Quit:
            over_ = true;
            return Progress::Done;
    }
    return Progress::Done;
}

// Frame 0 puts the finger down, frames 1..n move it in equal steps, frame n + 1 lifts it: the game sees
// Began, n times Moved, then Ended.
ScriptRunner::Progress ScriptRunner::Drag(engine::Engine& eng, const ScriptCommand& command) {
    // At least one move, because t below divides by this count and a drag of no length must still
    // reach its target. A drag of 0.1 s has 6 moves and takes 8 frames with the press and the
    // lift.
    int moves = std::max(1, FramesOf(command.seconds));
    if (framesUsed_ > moves + 1)
        return Progress::Done;
    // The cap holds t at 1 on the lifting frame, so the finger is lifted exactly at command.to.
    // With 6 moves t runs 0, 1/6, 2/6 and so on to 1, then 1 once more.
    float t = static_cast<float>(std::min(framesUsed_, moves)) / static_cast<float>(moves);
    engine::Vec2 world = engine::Lerp(command.at, command.to, t);
    engine::Vec2 screen;
    if (!Finger(eng, command, world, screen))
        return Progress::Done;
    if (framesUsed_ == 0)
        eng.input.PointerDown(0, screen);
    else if (framesUsed_ <= moves)
        eng.input.PointerMove(0, screen);
    else
        eng.input.PointerUp(0, screen);
    return Progress::NeedsFrame;
}

ScriptRunner::Progress ScriptRunner::Settle(engine::Engine& eng, const ScriptCommand& command) {
    bool inputFree = GameInputFree();
    if (inputFree && eng.tweens.activeCount() == 0)
        return Progress::Done;
    if (framesUsed_ >= kSettleFrames) {
        Fail(command, fmt::format("the game is still busy after {} s ({} tweens running, input {})",
                                  kSettleFrames / kFramesPerSecond, eng.tweens.activeCount(),
                                  inputFree ? "free" : "locked"));
        return Progress::Done;
    }
    return Progress::NeedsFrame;
}

// Presses the mode button, then gives the game one frame to start, so the board is built afterwards.
ScriptRunner::Progress ScriptRunner::Menu(const ScriptCommand& command) {
    if (framesUsed_ > 0)
        return Progress::Done;
    ButtonManager* buttons = ButtonManager::instance();
    // An existing NormalGridCreater means a board is already up, so the mode buttons must not be
    // pressed again.
    if (!buttons || NormalGridCreater::instance()) {
        Fail(command, "the mode buttons are only on the menu");
        return Progress::Done;
    }
    if (command.mode == GameMode::Hexagon)
        buttons->ClickHexagonModeBtn();
    else
        buttons->ClickRectModeBtn();
    return Progress::NeedsFrame;
}

// Presses an interface button by its scene name, as a finger would: a hidden button is an error, a
// button that does not accept presses just does nothing. The press then gets one frame.
ScriptRunner::Progress ScriptRunner::Click(engine::Engine& eng, const ScriptCommand& command) {
    if (framesUsed_ > 0)
        return Progress::Done;
    engine::Node* node = eng.scene().Find(command.key);
    engine::Button* button = node ? node->Get<engine::Button>() : nullptr;
    // The button test comes first because a missing node also leaves button null, and node is only
    // dereferenced after it.
    if (!button || !node->activeInHierarchy()) {
        Fail(command, fmt::format("no button named '{}' is on the screen", command.key));
        return Progress::Done;
    }
    // Unlike a missing button, a refused press only logs a warning: the script goes on and the
    // frame is still spent.
    if (engine::AcceptsPresses(*node))
        button->Click();
    else
        engine::LogWarning("script: '{}' does not accept presses now", command.key);
    return Progress::NeedsFrame;
}

void ScriptRunner::Pref(engine::Engine& eng, const ScriptCommand& command) {
    engine::SettingsStore& store = eng.store();
    // The type the value holds picks the setter. std::get throws if it is none of the three, so a
    // new value type needs its own branch before the last one.
    if (const int* i = std::get_if<int>(&command.value))
        store.SetInt(command.key, *i);
    else if (const float* f = std::get_if<float>(&command.value))
        store.SetFloat(command.key, *f);
    else
        store.SetString(command.key, std::get<std::string>(command.value));
}

// The finger commands all convert their points here. screen and fingerAt_ are written only on
// success, so callers must not use screen after false.
bool ScriptRunner::Finger(engine::Engine& eng, const ScriptCommand& command, engine::Vec2 world,
                          engine::Vec2& screen) {
    engine::Node* node = eng.scene().Find("Main Camera");
    const engine::Camera* camera = node ? node->Get<engine::Camera>() : nullptr;
    if (!camera) {
        Fail(command, "the scene has no \"Main Camera\" to place the finger with");
        return false;
    }
    screen = camera->WorldToScreen(world, eng.screenSize());
    // Kept in world units, so a later `up` is projected through the camera as it stands then.
    fingerAt_ = world;
    return true;
}

// Only records the failure; the caller must still return Done so that BeforeFrame sees over_ and
// stops. `quit` sets over_ without coming here, which leaves error() empty.
void ScriptRunner::Fail(const ScriptCommand& command, std::string_view reason) {
    error_ = fmt::format("line {} ({}): {}", command.line, command.text, reason);
    over_ = true;
}
