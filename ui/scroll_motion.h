// The motion of a list that scrolls under the finger as a phone's list does: it follows a drag, glides on
// with the speed it was let go at and slows down, and springs back when pulled past an end.
#pragma once

// Plain arithmetic in list units, stepped frame by frame by its owner. The offset is how far the list has
// gone up: 0 shows its top, maxOffset() its bottom.
class ScrollMotion {
  public:
    // A fling keeps this much of its speed after a second (0.998 a millisecond).
    static constexpr float kKeptPerSecond = 0.135f;
    // A glide slower than this, in units a second, stops.
    static constexpr float kStopSpeed = 10;
    // The fastest glide, in units a second.
    static constexpr float kMaxSpeed = 8000;
    // Pulled past an end, the list moves this much of the finger's way.
    static constexpr float kOverPull = 0.35f;
    // How fast it springs back inside: the distance left shrinks by e every 1 / kSpringRate seconds.
    static constexpr float kSpringRate = 14;
    // A finger that moved less than this since it went down is a tap, not a scroll.
    static constexpr float kTapSlop = 12;

    // The list's whole height and the height of the window onto it.
    void SetExtent(float contentHeight, float viewHeight);
    // Back to the top, standing still.
    void Reset();
    // A finger goes down: any glide stops where it is.
    void Press();
    // One frame of the held finger, which moved the list up by dy units in dt seconds (0 when it held still).
    void Hold(float dy, float dt);
    // The finger lifts: the list glides on at the speed of its last moments, or springs back inside.
    void Release();
    // One frame of dt seconds with no finger on the list.
    void Step(float dt);

    float offset() const { return offset_; }
    float velocity() const { return velocity_; }
    float maxOffset() const { return maxOffset_; }
    bool held() const { return held_; }
    // Gliding or springing back: the owner steps it every frame until it rests.
    bool moving() const;
    // The finger of the last press moved the list further than a tap does.
    bool scrolled() const { return travelled_ >= kTapSlop; }

  private:
    float Edge() const;  // the nearest end when outside, else the offset itself

    float offset_ = 0;
    float velocity_ = 0;
    float maxOffset_ = 0;
    float travelled_ = 0;
    bool held_ = false;
};
