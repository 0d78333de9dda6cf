/*
 * Flattens the scene tree into screen-pixel items in drawing order, and turns those items into
 * byte keys for comparing pictures. Build fixes the view, then Walk goes down the tree carrying
 * the matrix, the canvas and the group alpha, and hands what it finds to AddWorld or AddInterface.
 * These store entries with their sorting place, which Build sorts and copies out. The canvas's
 * sorting place travels in members rather than arguments, so AddInterface relies on Walk having
 * entered a canvas first.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/scene.h"

namespace engine {
namespace {

// Placement of a local box centred at `localCentre` under the world matrix m, in pixels.
struct Placement {
    Vec2 centre;
    Vec2 scale;  // pixels per local unit along the node's axes
    float rotation;
    bool flipX;
};

// Turns that cancel out (a piece turned one way, its cells the other) leave rounding dust; an item that
// is upright to a hundredth of a degree is drawn upright, sharp and on the fast path.
float UprightOrTurned(float degrees) {
    // The remainder lies in -180 to 180, so 359.995 becomes about -0.005 and then 0, where a plain
    // modulo would leave it just under a full turn.
    float turned = std::remainder(degrees, 360.0f);
    return std::abs(turned) < 0.01f ? 0.0f : turned;
}

// The lengths of the matrix's two axes give the scale, so it is not negative even for a mirrored
// node. The mirroring shows instead in the sign of the determinant, which two mirrored axes
// together leave positive.
Placement Place(const Affine& m, Vec2 localCentre, const View& view) {
    Vec2 world = m.Apply(localCentre);
    float ppu = view.pixelsPerUnit;
    return {view.ToScreen(world), Vec2{std::hypot(m.a, m.b), std::hypot(m.c, m.d)} * ppu,
            UprightOrTurned(m.RotationDeg()), m.a * m.d - m.b * m.c < 0};
}

DrawItem Item(DrawKind kind, std::string_view name, const Placement& p, Vec2 localSize, Color color) {
    DrawItem item;
    item.kind = kind;
    item.name = name;
    item.centre = p.centre;
    item.size = {localSize.x * p.scale.x, localSize.y * p.scale.y};
    item.rotation = p.rotation;
    item.flipX = p.flipX;
    item.color = color;
    return item;
}

// Text is judged by its font size because a world text has a box of width 0 and would fail the
// size test.
bool Visible(const DrawItem& item) {
    if (item.color.a <= 0)
        return false;
    if (item.kind == DrawKind::Text)
        return !item.name.empty() && item.fontSize >= 0.5f;
    return item.size.x > 0 && item.size.y > 0;
}

}  // namespace

int SortingLayerIndex(const Scene& scene, std::string_view layer) {
    const auto& layers = scene.sortingLayers;
    auto it = std::find(layers.begin(), layers.end(), layer);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

void DrawList::Build(Scene& scene, Vec2 screen) {
    scene_ = &scene;
    view_ = View::Of(scene, screen);
    entries_.clear();
    items_.clear();
    Walk(scene.root(), Affine{}, nullptr, 1);
    // The sequence differs for each entry, so no two compare equal and the order is the same every
    // frame although std::sort is not stable.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& p, const Entry& q) {
        if (p.layer != q.layer)
            return p.layer < q.layer;
        if (p.order != q.order)
            return p.order < q.order;
        return p.sequence < q.sequence;
    });
    for (const Entry& e : entries_)
        items_.push_back(e.item);
}

namespace {

// Copies the raw bytes of the value, so T must be trivially copyable and free of padding.
template <class T>
void Append(std::string& out, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

}  // namespace

void DrawList::HeaderKey(std::string& out) const {
    out.clear();
    Append(out, view_.screen);
    Append(out, view_.background);
}

void DrawList::AppendItemKey(const DrawItem& item, std::string& out) {
    // Field by field: the padding between them holds no value.
    Append(out, item.kind);
    Append(out, item.centre);
    Append(out, item.size);
    Append(out, item.rotation);
    Append(out, item.flipX);
    Append(out, item.color);
    Append(out, item.fill);
    Append(out, item.fillAmount);
    Append(out, item.cornerRadius);
    Append(out, item.fontSize);
    Append(out, item.bold);
    Append(out, item.align);
    // The length goes ahead of the characters, so a name's end can't be confused with the bytes
    // that follow it.
    Append(out, item.name.size());
    out.append(item.name);
    Append(out, item.texture ? item.texture->id() : uint64_t{0});
}

// World and interface items take their sequence from the same list, so a sprite and a canvas with
// equal layer and order draw in tree order.
void DrawList::AddWorld(const Sorting& sorting, DrawItem item) {
    if (!Visible(item))
        return;
    int sequence = static_cast<int>(entries_.size());
    entries_.push_back({SortingLayerIndex(*scene_, sorting.layer), sorting.order, sequence, item});
}

void DrawList::AddInterface(DrawItem item) {
    if (!Visible(item))
        return;
    int sequence = static_cast<int>(entries_.size());
    entries_.push_back({canvasLayer_, canvasOrder_, sequence, item});
}

// The canvas and the alpha are passed by value: a change made here reaches the node's children but
// not its siblings. An inactive node ends the walk for its whole subtree.
void DrawList::Walk(const Node& node, const Affine& parentMatrix, const Node* canvas, float groupAlpha) {
    if (!node.activeSelf())
        return;
    // A window's frame follows a wait and finds little of the tree in the caches: asked for at once, the
    // children and the components arrive together instead of one miss after the other.
    for (const auto& child : node.children())
        __builtin_prefetch(child.get());
    for (const auto& c : node.components())
        __builtin_prefetch(c.get());
    Affine m = parentMatrix * node.localMatrix();
    // Only the outermost canvas sets the sorting place. One nested in it is ignored, so the
    // members need no restoring on the way back up.
    if (!canvas) {
        if (const Canvas* cv = node.canvas()) {
            canvas = &node;
            canvasLayer_ = SortingLayerIndex(*scene_, cv->sorting.layer);
            canvasOrder_ = cv->sorting.order;
        }
    }
    const RectTransform* rect = nullptr;
    const Image* image = nullptr;
    const UiText* uiText = nullptr;
    // Interface parts are only collected here and drawn after the loop, so a CanvasGroup fades its
    // own node's image and text even when it is listed after them.
    for (const auto& c : node.components()) {
        const Component* component = c.get();
        switch (component->drawRole()) {
            case Component::DrawRole::Sprite: {
                const auto* sprite = static_cast<const SpriteRenderer*>(component);
                if (sprite->visible && !sprite->sprite.empty())
                    AddWorld(sprite->sorting, Item(DrawKind::Sprite, sprite->sprite, Place(m, {}, view_),
                                                   sprite->size, sprite->color));
                break;
            }
            case Component::DrawRole::TextMesh: {
                const auto* mesh = static_cast<const TextMesh*>(component);
                Placement p = Place(m, {}, view_);
                DrawItem item = Item(DrawKind::Text, mesh->text, p, {0, mesh->characterSize}, mesh->color);
                item.fontSize = mesh->characterSize * p.scale.y;
                item.bold = mesh->bold;
                item.align = mesh->align;
                AddWorld(mesh->sorting, item);
                break;
            }
            case Component::DrawRole::CanvasGroup:
                if (canvas)
                    groupAlpha *= static_cast<const CanvasGroup*>(component)->alpha;
                break;
            case Component::DrawRole::RectTransform:
                rect = static_cast<const RectTransform*>(component);
                break;
            case Component::DrawRole::Image:
                image = static_cast<const Image*>(component);
                break;
            case Component::DrawRole::UiText:
                uiText = static_cast<const UiText*>(component);
                break;
            case Component::DrawRole::None:
                break;
        }
    }
    if (canvas && rect && (image || uiText)) {
        Vec2 size = rect->rectSize;
        // The node's origin is the pivot, while items are placed by their centre. With a size of
        // 100 by 40, pivot (0, 0) puts the centre at (50, 20) and pivot (0.5, 0.5) at the origin.
        Placement p = Place(m, {(0.5f - rect->pivot().x) * size.x, (0.5f - rect->pivot().y) * size.y}, view_);
        if (image) {
            bool plain = image->sprite.empty();
            // A run-time texture wins over a sprite name, and with neither the image is a plain
            // rectangle.
            DrawKind kind = image->texture ? DrawKind::Texture : plain ? DrawKind::Rect : DrawKind::Sprite;
            DrawItem item =
                Item(kind, image->sprite, p, size, image->color.WithAlpha(image->color.a * groupAlpha));
            item.texture = image->texture.get();
            item.fill = image->fill;
            item.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            // The smaller scale keeps the corners circular under uneven scaling: radius 8 at
            // scales 2 and 3 gives 16 pixels.
            item.cornerRadius = image->cornerRadius * std::min(p.scale.x, p.scale.y);
            // Visible does not look at the fill, so an image filled to nothing is dropped here.
            if (item.fill == FillMethod::None || item.fillAmount > 0)
                AddInterface(item);
        }
        // Added after the image, so a node's text lies over its own picture.
        if (uiText) {
            DrawItem item = Item(DrawKind::Text, uiText->text, p, size,
                                 uiText->color.WithAlpha(uiText->color.a * groupAlpha));
            item.fontSize = uiText->fontSize * p.scale.y;
            item.bold = uiText->bold;
            item.align = uiText->align;
            AddInterface(item);
        }
    }
    // Children come after their parent's items and so draw over them within the same layer and
    // order.
    for (size_t i = 0; i < node.childCount(); ++i)
        Walk(*node.child(i), m, canvas, groupAlpha);
}

}  // namespace engine
