// The frame's draw list: every visible sprite, rectangle and text of the scene in drawing order, in
// screen pixels, ready for a backend to draw.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/view.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui.h"

namespace engine {

class Scene;

// Index of a sorting layer in the scene's list; an unknown layer sorts before all of them (-1).
int SortingLayerIndex(const Scene& scene, std::string_view layer);

enum class DrawKind {
    Sprite,   // the SVG asset `name`
    Rect,     // a plain (rounded) rectangle
    Text,     // the string `name`
    Texture,  // the run-time picture `texture`
};

// One thing to draw. Positions are screen pixels with the origin at the bottom-left, y up.
struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    std::string_view name;               // sprite name or text; points into the scene, valid until it changes
    const Texture2D* texture = nullptr;  // Texture only; held by the scene's image, valid as `name` is
    Vec2 centre;                         // centre of the box
    Vec2 size;                           // box size; a world text has width 0 and is aligned on its centre
    float rotation = 0;                  // degrees counter-clockwise about the centre
    bool flipX = false;                  // mirrored by a negative scale
    Color color;                         // tint, group alpha included
    FillMethod fill = FillMethod::None;  // Horizontal from the left, Vertical from the bottom,
    float fillAmount = 1;                // Radial360 clockwise from the top
    float cornerRadius = 0;              // pixels, plain rectangles only
    float fontSize = 0;                  // pixels (em size), texts only
    bool bold = false;
    TextAlign align = TextAlign::Center;
};

// World sprites and texts of active nodes sort by (sorting layer index, order, tree order). Each canvas
// is one group at its own sorting place; inside it images and texts draw in tree order, faded by every
// CanvasGroup above them. Invisible items (alpha 0, zero size, no text) are left out. Build reuses its
// buffers, so a steady scene allocates nothing per frame.
class DrawList {
  public:
    void Build(Scene& scene, Vec2 screen);

    const std::vector<DrawItem>& items() const { return items_; }
    const View& view() const { return view_; }

    // Everything the picture depends on as bytes: the background and screen size, written into `out`,
    // and one item with its text or sprite name, appended to `out`. Two lists draw the same picture when
    // their headers and items are equal. The bytes can be kept after the scene changes.
    void HeaderKey(std::string& out) const;
    static void AppendItemKey(const DrawItem& item, std::string& out);

  private:
    struct Entry {
        int layer;
        int order;
        int sequence;  // tree order
        DrawItem item;
    };
    void Walk(const Node& node, const Affine& parentMatrix, const Node* canvas, float groupAlpha);
    void AddWorld(const Sorting& sorting, DrawItem item);
    void AddInterface(DrawItem item);

    const Scene* scene_ = nullptr;
    View view_;
    int canvasLayer_ = 0;
    int canvasOrder_ = 0;
    std::vector<Entry> entries_;
    std::vector<DrawItem> items_;
};

}  // namespace engine
