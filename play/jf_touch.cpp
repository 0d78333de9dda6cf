/*
 * Answers, without keeping any state, which phase finger 0 is in while it heads the touch list; an
 * empty list gives false.
 */
#include "play/jf_touch.h"

namespace {

bool FirstIs(const engine::Input& input, engine::TouchPhase a, engine::TouchPhase b) {
    if (input.touchCount() == 0)
        return false;
    const engine::Touch& t = input.GetTouch(0);
    // With another finger at index 0, begin, move and end are all false.
    return t.fingerId == 0 && (t.phase == a || t.phase == b);
}

}  // namespace

bool JFTouch::WrongTouch(const engine::Input& input) {
    if (input.touchCount() == 0)
        return false;
    const engine::Touch& first = input.GetTouch(0);
    return first.fingerId != 0 || input.touchCount() > 2 || first.phase == engine::TouchPhase::Canceled;
}

bool JFTouch::TouchBegin(const engine::Input& input) {
    return FirstIs(input, engine::TouchPhase::Began, engine::TouchPhase::Began);
}

bool JFTouch::TouchIng(const engine::Input& input) {
    // A finger held still reports Stationary, so both phases count.
    return FirstIs(input, engine::TouchPhase::Moved, engine::TouchPhase::Stationary);
}

bool JFTouch::TouchEnd(const engine::Input& input) {
    return FirstIs(input, engine::TouchPhase::Ended, engine::TouchPhase::Ended);
}
