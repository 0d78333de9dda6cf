// How long the game has failed to come back to the player, frame by frame: the random player calls it
// stuck when nothing answered and its board stood still for longer than the limit. Frames spent in the
// background do not count: every clock stands still there, so a dialog's opening waits with them.
#pragma once

#include <utility>
#include <vector>

class StuckWatch {
  public:
    explicit StuckWatch(int limitFrames) : limit_(limitFrames) {}

    // One frame: whether the game answered (took input, or a button answered a press), the numbers its
    // board shows, and whether the program was in the background.
    void Frame(bool answered, std::vector<int> board, bool background) {
        if (answered || board != board_)
            quiet_ = 0;
        else if (!background)
            ++quiet_;
        board_ = std::move(board);
    }

    bool Stuck() const { return quiet_ > limit_; }

  private:
    int limit_;
    int quiet_ = 0;
    std::vector<int> board_;
};
