/*
 * Computes interface rectangles from anchors and turns touches into button clicks. LayoutInterface
 * fits each canvas to the camera view and hands rectangles down the tree, leaving the results on
 * the nodes. The hit tests read those results, going through the canvases from front to back, so a
 * layout has to come first. The handler set by InstallInterfaceInput keeps that order each time it
 * runs, and remembers in a PressState which button each finger went down on until that finger is
 * released.
 */
#include "engine/render/ui_layout.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/view.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/ui.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 p, Vec2 q) {
    return {p.x * q.x, p.y * q.y};
}

// A rectangle in a node's local units: lower-left corner and size.
struct Rect {
    Vec2 min;
    Vec2 size;
};

// The origin is the pivot point, so pivot (0.5, 0) and size 200 x 50 give the lower-left corner
// (-100, 0).
Rect LocalRect(const RectTransform& rt) {
    return {Mul(rt.pivot(), rt.rectSize) * -1.0f, rt.rectSize};
}

// The anchors pick two points of the parent's rectangle. The gap between them plus sizeDelta is
// the element's size, and the pivot's place between them is where anchoredPosition counts from. In
// a parent from (-360, -640) of size 720 x 1280, anchors (0, 1) and (1, 1), pivot (0.5, 1) and
// sizeDelta (0, 100) give the reference (0, 640) and the size 720 x 100.
void LayoutElement(Node& node, RectTransform& rt, Rect parent) {
    Vec2 anchorMin = parent.min + Mul(rt.anchorMin(), parent.size);
    Vec2 anchorMax = parent.min + Mul(rt.anchorMax(), parent.size);
    Vec2 reference = anchorMin + Mul(anchorMax - anchorMin, rt.pivot());
    Vec3 local = node.localPosition();
    // Moved by code since the last layout (a tween, SetPosition, a new parent): that place wins.
    if (!(local.xy() == rt.placedPosition))
        rt.SetAnchoredPosition(local.xy() - reference);
    Vec2 placed = reference + rt.anchoredPosition();
    node.SetLocalPosition({placed.x, placed.y, local.z});
    // The node and this field get the same value, so the exact comparison above holds until
    // something else moves the node.
    rt.placedPosition = placed;
    rt.rectSize = anchorMax - anchorMin + rt.sizeDelta();
}

void LayoutChildren(Node& parent, Rect rect) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        Node& child = *parent.child(i);
        if (auto* rt = child.rectTransform()) {
            LayoutElement(child, *rt, rect);
            LayoutChildren(child, LocalRect(*rt));
        } else {
            LayoutChildren(child, {});
        }
    }
}

// A 1080 x 1920 screen at scale 1.5 is 720 x 1280 canvas units. With 96 pixels per world unit the
// node's scale is 1.5 / 96 = 1/64, and 720 / 64 = 11.25 world units is just the 1080 pixels of the
// screen's width. Both the scale factor and pixelsPerUnit must be above zero.
void LayoutCanvas(Node& node, const Canvas& canvas, const View& view) {
    float scale = canvas.ScaleFactor(view.screen);
    Vec2 size = view.screen * (1 / scale);
    node.SetPosition(Vec3(view.centre.x, view.centre.y, node.position().z));
    node.SetLocalRotation(0);
    float unitsPerCanvasUnit = scale / view.pixelsPerUnit;
    node.SetLocalScale({unitsPerCanvasUnit, unitsPerCanvasUnit});
    Rect rect{size * -0.5f, size};
    if (auto* rt = node.rectTransform()) {
        rt->rectSize = size;
        // With a centred pivot LocalRect gives the same box as `rect`, so an Image on the canvas
        // node itself covers the screen too.
        rt->SetPivot({0.5f, 0.5f});
        rt->placedPosition = node.localPosition().xy();
    }
    LayoutChildren(node, rect);
}

// Canvases in drawing order.
std::vector<Node*> CanvasesInOrder(Scene& scene) {
    std::vector<std::pair<Node*, const Canvas*>> found;
    Visit(scene.root(), [&](Node& n) {
        if (!n.activeSelf())
            return false;
        if (auto* c = n.canvas()) {
            found.emplace_back(&n, c);
            return false;
        }
        return true;
    });
    // Same keys as the draw list's sort, with ties left in tree order, so the canvas hit first is
    // the one drawn on top.
    std::stable_sort(found.begin(), found.end(), [&](const auto& p, const auto& q) {
        int lp = SortingLayerIndex(scene, p.second->sorting.layer);
        int lq = SortingLayerIndex(scene, q.second->sorting.layer);
        if (lp != lq)
            return lp < lq;
        return p.second->sorting.order < q.second->sorting.order;
    });
    std::vector<Node*> nodes;
    for (auto& [n, c] : found)
        nodes.push_back(n);
    return nodes;
}

bool Contains(const Node& node, const RectTransform& rt, Vec2 world) {
    // Testing in local space takes care of rotation and scale. All four edges count as inside.
    Vec2 p = node.InverseTransformPoint(world);
    Rect r = LocalRect(rt);
    return p.x >= r.min.x && p.x <= r.min.x + r.size.x && p.y >= r.min.y && p.y <= r.min.y + r.size.y;
}

bool IsRaycastTarget(const Node& node) {
    if (node.Get<Button>())
        return true;
    auto* image = node.Get<Image>();
    return image && image->raycastTarget;
}

// The last drawn target under the point in this subtree, or null.
Node* TopmostTarget(Node& node, Vec2 world) {
    if (!node.activeSelf())
        return nullptr;
    if (auto* group = node.Get<CanvasGroup>(); group && !group->blocksRaycasts)
        return nullptr;
    Node* hit = nullptr;
    if (auto* rt = node.rectTransform(); rt && IsRaycastTarget(node) && Contains(node, *rt, world))
        hit = &node;
    // Children are tried even when the node itself is missed, as they may reach outside its box. A
    // later hit replaces an earlier one because it is drawn later.
    for (size_t i = 0; i < node.childCount(); ++i)
        if (Node* h = TopmostTarget(*node.child(i), world))
            hit = h;
    return hit;
}

Node* PressedButton(Node* target, const Node* canvas) {
    Node* buttonNode = nullptr;
    // The canvas node is still checked before the climb stops. The nearest button decides: if it
    // takes no press, the tap does not go on to a button further up.
    for (Node* n = target; n && !buttonNode; n = n == canvas ? nullptr : n->parent())
        if (n->Get<Button>())
            buttonNode = n;
    if (!buttonNode || !AcceptsPresses(*buttonNode, canvas))
        return nullptr;
    return buttonNode;
}

// Fingers pressed on a button, waiting for their release.
struct PressState {
    Scene* scene = nullptr;
    std::vector<std::pair<int, Node*>> pressed;

    void Forget(Node* node) {
        std::erase_if(pressed, [&](const auto& p) { return p.second == node; });
    }
};

void Watch(const std::shared_ptr<PressState>& state, Scene& scene) {
    state->scene = &scene;
    state->pressed.clear();
    // The scene's callback holds the state weakly, so it does not keep the state alive and does
    // nothing once the state is gone.
    std::weak_ptr<PressState> weak = state;
    scene.onNodeDestroyed.push_back([weak](Node* node) {
        auto s = weak.lock();
        if (!s)
            return;
        if (!node->parent()) {  // the root: the whole scene is going away
            // Scenes are compared by address; the null makes the next check start a new watch even
            // if a new scene lands at the old address.
            s->scene = nullptr;
            s->pressed.clear();
        } else {
            // A kept pointer would dangle, and a new node at the same address could pass for the
            // pressed button.
            s->Forget(node);
        }
    });
}

void DispatchTouch(Engine& engine, PressState& state, const Touch& touch) {
    auto it = std::find_if(state.pressed.begin(), state.pressed.end(),
                           [&](const auto& p) { return p.first == touch.fingerId; });
    switch (touch.phase) {
        case TouchPhase::Began:
            // A finger that begins again without an end seen loses its old press, so each finger
            // has one entry at most.
            if (it != state.pressed.end())
                state.pressed.erase(it);
            if (Node* button = HitTestButton(engine.scene(), touch.position, engine.screenSize()))
                state.pressed.emplace_back(touch.fingerId, button);
            break;
        case TouchPhase::Ended:
            if (it != state.pressed.end()) {
                Node* pressed = it->second;
                // Removed before the click, whose handler may destroy nodes or change scenes and
                // so alter this list.
                state.pressed.erase(it);
                // The release is tested afresh: it must hit the same button, and that button must
                // still accept presses.
                if (HitTestButton(engine.scene(), touch.position, engine.screenSize()) == pressed)
                    pressed->Get<Button>()->Click();
            }
            break;
        case TouchPhase::Canceled:
            if (it != state.pressed.end())
                state.pressed.erase(it);
            break;
        // Sliding off a button does not drop the press; only the place of release counts.
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            break;
    }
}

}  // namespace

bool LayoutInterface(Scene& scene, Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0)
        return false;
    View view = View::Of(scene, screen);
    // LayoutCanvas divides by this value.
    if (view.pixelsPerUnit <= 0)
        return false;
    Scene::LayoutStamp& last = scene.laidOut;
    if (last.valid && last.changes == scene.layoutChanges() && last.screen == screen &&
        last.viewCentre == view.centre && last.pixelsPerUnit == view.pixelsPerUnit)
        return false;
    Visit(scene.root(), [&](Node& n) {
        if (auto* canvas = n.canvas()) {
            LayoutCanvas(n, *canvas, view);
            return false;
        }
        return true;
    });
    // Taken after the pass: what the layout itself wrote is not a change to lay out again.
    last = {true, scene.layoutChanges(), screen, view.centre, view.pixelsPerUnit};
    ++scene.layoutsRun;
    return true;
}

Vec2 RectSize(const Node& node) {
    auto* rt = node.rectTransform();
    return rt ? rt->rectSize : Vec2{};
}

Node* HitTestButton(Scene& scene, Vec2 screenPoint, Vec2 screen) {
    Vec2 world = View::Of(scene, screen).ToWorld(screenPoint);
    std::vector<Node*> canvases = CanvasesInOrder(scene);
    // The first canvas with a target settles it, even when that target leads to no button, so a
    // plain panel in front shields the buttons behind it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Node* target = TopmostTarget(**it, world))
            return PressedButton(target, *it);
    return nullptr;
}

Node* InterfaceTargetAt(Scene& scene, Vec2 screenPoint, Vec2 screen) {
    Vec2 world = View::Of(scene, screen).ToWorld(screenPoint);
    std::vector<Node*> canvases = CanvasesInOrder(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Node* target = TopmostTarget(**it, world))
            return target;
    return nullptr;
}

Node* HitTestButton(Scene& scene, Vec2 screenPoint) {
    Engine* engine = scene.engine();
    return engine ? HitTestButton(scene, screenPoint, engine->screenSize()) : nullptr;
}

void InstallInterfaceInput(Engine& engine) {
    auto state = std::make_shared<PressState>();
    // The handler's copy of the pointer is what keeps the state alive after this function returns.
    engine.dispatchInterfaceInput = [state](Engine& e) {
        if (state->scene != &e.scene())
            Watch(state, e.scene());
        LayoutInterface(e.scene(), e.screenSize());
        for (const Touch& touch : e.input.touches()) {
            // A click may load another scene; the watch then starts over on the new one.
            if (state->scene != &e.scene())
                Watch(state, e.scene());
            DispatchTouch(e, *state, touch);
        }
    };
}

bool AcceptsPresses(const Node& buttonNode, const Node* canvas) {
    const auto* button = buttonNode.Get<Button>();
    if (!button || !button->interactable)
        return false;
    // The button's own node and the canvas node are both part of the check.
    for (const Node* n = &buttonNode; n; n = n == canvas ? nullptr : n->parent())
        if (auto* group = n->Get<CanvasGroup>(); group && !group->interactable)
            return false;
    return true;
}

}  // namespace engine
