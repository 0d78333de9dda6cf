// Interface parts on the canvas: anchored rectangles, images, texts, buttons and groups.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/sprite.h"
#include "engine/scene/texture.h"

namespace engine {

// Placement of an interface node inside its parent's rectangle, in canvas units (y up).
class RectTransform : public Component {
  public:
    RectTransform() : Component(DrawRole::RectTransform) {}
    const Vec2& anchorMin() const { return anchorMin_; }
    const Vec2& anchorMax() const { return anchorMax_; }
    const Vec2& pivot() const { return pivot_; }
    const Vec2& anchoredPosition() const { return anchoredPosition_; }
    const Vec2& sizeDelta() const { return sizeDelta_; }
    // Each setter that changes a value asks for the next layout.
    void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
    void SetPivot(Vec2 v) { Set(pivot_, v); }
    void SetAnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
    void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }

    // Written by the interface layout: the rectangle's size in canvas units (the node's own units, before
    // its scale), and the local position the layout last gave the node. A node moved since (by a tween or
    // SetPosition) keeps its new place: the layout turns the move back into anchoredPosition, so both ways
    // of placing work.
    Vec2 rectSize;
    Vec2 placedPosition;

  private:
    void Set(Vec2& field, Vec2 v);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
};

// The root of the interface. The scaler maps the reference resolution onto the screen:
// match 0 fits the width, 1 fits the height, in between blends them logarithmically.
class Canvas : public Component {
  public:
    const Vec2& referenceResolution() const { return referenceResolution_; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetReferenceResolution(Vec2 v);
    void SetMatchWidthOrHeight(float match);
    // Where the whole interface draws among the world drawables; the game lists "UI" last.
    Sorting sorting{"UI", 0};
    // Canvas units to screen pixels for a screen of this size.
    float ScaleFactor(Vec2 screen) const;

  private:
    Vec2 referenceResolution_{720, 1280};
    float matchWidthOrHeight_ = 0;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
  public:
    Image() : Component(DrawRole::Image) {}
    std::string sprite;  // empty: a plain rectangle of the colour
    // Drawn instead of the sprite when set, stretched over the rectangle and tinted by the colour.
    std::shared_ptr<const Texture2D> texture;
    Color color;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    bool raycastTarget = true;
    float cornerRadius = 0;  // rounding of a plain rectangle, in canvas units
};

class UiText : public Component {
  public:
    UiText() : Component(DrawRole::UiText) {}
    std::string text;
    float fontSize = 36;  // canvas units
    Color color;
    bool bold = false;
    TextAlign align = TextAlign::Center;
};

class Button : public Component {
  public:
    bool interactable = true;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Click() const {
        auto copy = listeners_;  // a listener may replace the list
        for (auto& l : copy)
            l();
    }

  private:
    std::vector<std::function<void()>> listeners_;
};

// Fades and locks a whole subtree of the interface.
class CanvasGroup : public Component {
  public:
    CanvasGroup() : Component(DrawRole::CanvasGroup) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
