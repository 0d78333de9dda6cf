// The scrolling list's glide, its pull past the ends and its spring back.
#include "ui/scroll_motion.h"

#include <algorithm>
#include <cmath>

namespace {

// What is left of a distance or a speed after dt seconds of decay at `rate` per second.
float Decay(float rate, float dt) {
    return std::exp(-rate * dt);
}

}  // namespace

void ScrollMotion::SetExtent(float contentHeight, float viewHeight) {
    maxOffset_ = std::max(0.0f, contentHeight - viewHeight);
}

void ScrollMotion::Reset() {
    offset_ = 0;
    velocity_ = 0;
    travelled_ = 0;
    held_ = false;
}

void ScrollMotion::Press() {
    held_ = true;
    velocity_ = 0;
    travelled_ = 0;
}

void ScrollMotion::Hold(float dy, float dt) {
    if (!held_)
        return;
    travelled_ += std::abs(dy);
    bool outward = (offset_ <= 0 && dy < 0) || (offset_ >= maxOffset_ && dy > 0);
    offset_ += outward ? dy * kOverPull : dy;
    // The speed of the last moments: a finger that stops before it lifts leaves the list standing.
    if (dt > 0)
        velocity_ = 0.6f * (dy / dt) + 0.4f * velocity_;
}

void ScrollMotion::Release() {
    if (!held_)
        return;
    held_ = false;
    velocity_ = Edge() == offset_ ? std::clamp(velocity_, -kMaxSpeed, kMaxSpeed) : 0;
    if (std::abs(velocity_) < kStopSpeed)
        velocity_ = 0;
}

void ScrollMotion::Step(float dt) {
    if (held_ || dt <= 0)
        return;
    offset_ += velocity_ * dt;
    float edge = Edge();
    if (edge == offset_) {
        velocity_ *= std::pow(kKeptPerSecond, dt);
        if (std::abs(velocity_) < kStopSpeed)
            velocity_ = 0;
        return;
    }
    // Past an end a glide dies fast and the list springs back, landing exactly on the end.
    velocity_ *= Decay(4 * kSpringRate, dt);
    offset_ = edge + (offset_ - edge) * Decay(kSpringRate, dt);
    if (std::abs(offset_ - edge) < 0.25f && std::abs(velocity_) < kStopSpeed) {
        offset_ = edge;
        velocity_ = 0;
    }
}

bool ScrollMotion::moving() const {
    return !held_ && (velocity_ != 0 || Edge() != offset_);
}

float ScrollMotion::Edge() const {
    return std::clamp(offset_, 0.0f, maxOffset_);
}
