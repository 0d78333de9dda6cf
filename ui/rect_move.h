// The motion model of the horizontal carousel, in 16.16 fixed point (pixels x 65536).
#pragma once

class RectMove {
  public:
    // The largest distance, in pixels, one frame of easing covers.
    static constexpr int SELECT_MAX = 650;
    static constexpr int kOne = 65536;

    int x = 0;          // position, 16.16
    int x_v = 0;        // last drag step, pixels
    int x_aim = 0;      // target position, 16.16
    int x_step = 0;     // item spacing, pixels
    int x_num_max = 0;  // number of items
    bool loop = false;

    // Aims at item num (at most num_max) and starts half a step short, so the carousel glides in.
    void XMoveSet(int num, int num_max, int step, bool isLoop);
    // Jumps to the target.
    void XMoveInto() { x = x_aim; }
    // One frame of easing: a quarter of the way (at most SELECT_MAX pixels), rounded towards minus infinity.
    void XMoveUpdate();
    // A drag of x_derta pixels; positive moves the items left in model terms.
    void XMoveMove(int x_derta);
    // The finger lifted: snap to the neighbour after a drag over a seventh of a step or a fast last step,
    // else back; without looping never past the first or the last item.
    void XMoveUp();
};
