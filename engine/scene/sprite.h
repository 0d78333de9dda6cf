// World-space drawables: sprites and text meshes, sorted by layer and order.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// Draw position among world drawables: layers in the scene's layer order, then order, then tree order.
struct Sorting {
    std::string layer = "Default";
    int order = 0;
};

// A sprite is an SVG asset (by name, without folder or extension) drawn centred on its node.
class SpriteRenderer : public Component {
  public:
    SpriteRenderer() : Component(DrawRole::Sprite) {}
    std::string sprite;  // empty: nothing is drawn
    Vec2 size{1, 1};     // size in the node's local units
    Color color;         // multiplies the white art, which is how tiles take their number colour
    Sorting sorting;
    bool visible = true;
};

enum class TextAlign { Left, Center, Right };

// Text drawn in world space, centred on its node; characterSize is the line height in local units.
class TextMesh : public Component {
  public:
    TextMesh() : Component(DrawRole::TextMesh) {}
    std::string text;
    float characterSize = 1;
    Color color;
    bool bold = true;
    TextAlign align = TextAlign::Center;
    Sorting sorting;
};

}  // namespace engine
