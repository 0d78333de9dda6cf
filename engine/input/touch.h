// The touch list (fingers with ids and phases) and the keys of the frame, fed by the backend's events.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/input/keys.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Events arrive between frames; BeginFrame turns them into this frame's list. A finger that went down and
// up between two frames is still seen once as Began, then as Ended in the next frame.
class Input {
  public:
    void PointerDown(int fingerId, Vec2 position);
    void PointerMove(int fingerId, Vec2 position);
    void PointerUp(int fingerId, Vec2 position);
    void CancelAll();
    // A key went down (repeats of a held key count as new presses).
    void KeyDown(Key key);
    // A key came up.
    void KeyUp(Key key);

    void BeginFrame();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    // The keys pressed since the last frame began, in order.
    const std::vector<Key>& keysDown() const { return keys_; }
    bool GetKeyDown(Key key) const;
    // The key came up since the last frame began.
    bool GetKeyUp(Key key) const;

  private:
    struct Finger {
        int id;
        Vec2 position;
        Vec2 framePosition;  // where the finger was when the last frame began
        bool down;           // still held
        bool fresh;          // went down since the last frame
        bool moved;
        bool canceled;
    };
    Finger* FindFinger(int id);

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<Key> pendingKeys_;
    std::vector<Key> keys_;
    std::vector<Key> pendingKeysUp_;
    std::vector<Key> keysUp_;
};

}  // namespace engine
