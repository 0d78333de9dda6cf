/*
 * Setters that mark the layout changed only when the value differs, so repeating a value costs no
 * new layout.
 */
#include "engine/scene/ui.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

void RectTransform::Set(Vec2& field, Vec2 v) {
    if (field == v)
        return;
    field = v;
    node().MarkLayoutChanged();
}

void Canvas::SetReferenceResolution(Vec2 v) {
    if (v == referenceResolution_)
        return;
    referenceResolution_ = v;
    node().MarkLayoutChanged();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    if (match == matchWidthOrHeight_)
        return;
    matchWidthOrHeight_ = match;
    node().MarkLayoutChanged();
}

// Logarithms let opposite stretches cancel: at match 0.5, double width and half height give 1 and
// -1, so the scale is 1.
float Canvas::ScaleFactor(Vec2 screen) const {
    float w = std::log2(screen.x / referenceResolution_.x);
    float h = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(Lerp(w, h, matchWidthOrHeight_));
}

}  // namespace engine
