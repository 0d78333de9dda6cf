// Plays a parsed script inside the frame loop: finger 0 from world points, waits, settling, settings,
// mode buttons and state dumps.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/core/engine.h"

class ScriptRunner {
  public:
    // Scripts count time in frames of the virtual clock.
    static constexpr int kFramesPerSecond = 60;
    // `settle` gives up after this many frames (20 s).
    static constexpr int kSettleFrames = 20 * kFramesPerSecond;

    // Dumps go to `out`, one line each, flushed.
    ScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out);

    // Call before every frame: runs the commands due now and feeds this frame's input event. False once
    // the script is over (its end, `quit`, or an error): no more frames are wanted.
    bool BeforeFrame(engine::Engine& eng);

    // Why the script stopped early: a command that could not be carried out.
    const std::optional<std::string>& error() const { return error_; }

  private:
    enum class Progress { NeedsFrame, Done };

    Progress Advance(engine::Engine& eng, const ScriptCommand& command);
    Progress Drag(engine::Engine& eng, const ScriptCommand& command);
    Progress Settle(engine::Engine& eng, const ScriptCommand& command);
    Progress Menu(const ScriptCommand& command);
    Progress Click(engine::Engine& eng, const ScriptCommand& command);
    void Pref(engine::Engine& eng, const ScriptCommand& command);
    // Finger 0 at a world point; false (with the error set) when the scene has no "Main Camera".
    bool Finger(engine::Engine& eng, const ScriptCommand& command, engine::Vec2 world, engine::Vec2& screen);
    void Fail(const ScriptCommand& command, std::string_view reason);

    std::vector<ScriptCommand> commands_;
    std::ostream& out_;
    size_t next_ = 0;
    int framesUsed_ = 0;     // by the current command so far
    engine::Vec2 fingerAt_;  // finger 0's last world point, where `up` lifts it
    bool over_ = false;
    std::optional<std::string> error_;
};
