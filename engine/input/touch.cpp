/*
 * Turns pointer and key events into lists that hold still for one frame. Events between frames
 * change only the fingers' records and the pending key lists; BeginFrame then publishes them as
 * touches_, keys_ and keysUp_, which the queries read. A finger's record outlives its release
 * until its Ended or Canceled has stood for a frame, so BeginFrame has to run once per frame.
 */
#include "engine/input/touch.h"

#include <algorithm>

namespace engine {

Input::Finger* Input::FindFinger(int id) {
    for (auto& f : fingers_)
        if (f.id == id)
            return &f;
    return nullptr;
}

void Input::PointerDown(int fingerId, Vec2 position) {
    // A repeated down for a held finger is dropped. A finger already reported as begun and since
    // lifted gets a second record with the same id, so one frame can list that id as Ended and
    // then as Began.
    if (Finger* f = FindFinger(fingerId); f && (f->down || f->fresh))
        return;
    fingers_.push_back({fingerId, position, position, true, true, false, false});
}

void Input::PointerMove(int fingerId, Vec2 position) {
    Finger* f = FindFinger(fingerId);
    if (!f || !f->down)
        return;
    if (!(f->position == position))
        f->moved = true;
    f->position = position;
}

void Input::PointerUp(int fingerId, Vec2 position) {
    Finger* f = FindFinger(fingerId);
    if (!f || !f->down)
        return;
    if (!(f->position == position))
        f->moved = true;
    f->position = position;
    f->down = false;
}

void Input::CancelAll() {
    for (auto& f : fingers_) {
        f.down = false;
        f.canceled = true;
    }
}

void Input::KeyDown(Key key) {
    pendingKeys_.push_back(key);
}

void Input::KeyUp(Key key) {
    pendingKeysUp_.push_back(key);
}

bool Input::GetKeyUp(Key key) const {
    return std::find(keysUp_.begin(), keysUp_.end(), key) != keysUp_.end();
}

bool Input::GetKeyDown(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::BeginFrame() {
    keys_ = std::move(pendingKeys_);
    pendingKeys_.clear();
    keysUp_ = std::move(pendingKeysUp_);
    pendingKeysUp_.clear();
    // Fingers reported as Ended or Canceled last frame are gone now.
    for (const Touch& t : touches_)
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            std::erase_if(fingers_,
                          [&](const Finger& f) { return f.id == t.fingerId && !f.down && !f.fresh; });
    // Cleared only now, because the loop above needs last frame's phases to know which records are
    // finished.
    touches_.clear();
    for (auto& f : fingers_) {
        Touch t{f.id, f.position, f.position - f.framePosition, TouchPhase::Stationary};
        if (f.fresh) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
            f.fresh = false;  // an up in the same gap shows as Ended next frame
        } else if (f.canceled) {
            // Tested before !down: CancelAll sets both, and the touch would otherwise read as
            // Ended.
            t.phase = TouchPhase::Canceled;
        } else if (!f.down) {
            t.phase = TouchPhase::Ended;
        } else if (f.moved) {
            t.phase = TouchPhase::Moved;
        }
        f.moved = false;
        f.framePosition = f.position;
        touches_.push_back(t);
    }
}

}  // namespace engine
