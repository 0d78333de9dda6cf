// Interface layout and hit-testing: places the canvas over the camera view, computes every element's
// rectangle, finds the button under a point and turns taps into button clicks.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Engine;
class Node;
class Scene;

// Places every canvas (a node with a Canvas component) over the camera view: the canvas node sits at the
// camera centre, scaled to world units per canvas unit, and its rectangle is the screen measured in
// canvas units. Then every descendant with a RectTransform gets its rectangle from its parent's one
// (anchors, pivot, anchoredPosition, sizeDelta) and its node's localPosition at its pivot point, so
// node.position() is the element's world position. Nodes without a RectTransform give their children an
// empty rectangle at their own origin. Hidden elements are laid out too, so they are in place when shown.
// The last layout is reused (and false answered) when nothing it reads changed since: the scene's count
// of layout changes (Node::MarkLayoutChanged), the screen size and the camera's view. A canvas's parent
// is not watched: canvases sit at the top of the tree.
bool LayoutInterface(Scene& scene, Vec2 screen);

// The element's rectangle size in its own local (canvas) units from the last layout; zero for a node
// without a RectTransform.
Vec2 RectSize(const Node& node);

// The node of the button that a tap at this screen point (pixels, origin bottom-left) would press, or
// null. The topmost raycast target under the point decides: an Image with raycastTarget or a Button,
// the last one drawn winning; the tap goes to the nearest Button at or above it. Nothing is pressed when
// that target has no button, the button is not interactable or a CanvasGroup above the button is not
// interactable. A CanvasGroup that does not block raycasts takes its subtree out of the test. Uses the
// rectangles of the last layout.
Node* HitTestButton(Scene& scene, Vec2 screenPoint, Vec2 screen);
// The same with the screen size of the scene's engine.
Node* HitTestButton(Scene& scene, Vec2 screenPoint);
// The topmost raycast target of any canvas under the point (a button that takes no press now included),
// or null: the interface, not the world behind it, has the touch.
Node* InterfaceTargetAt(Scene& scene, Vec2 screenPoint, Vec2 screen);

// Installs engine.dispatchInterfaceInput, which Engine::Frame runs in its input step (after the touch
// list of the frame is built, before behaviours start and update): it lays the interface out for the
// current screen size and clicks a button (Button::Click) when a finger that Began on it Ends on it.
void InstallInterfaceInput(Engine& engine);

// Whether a button takes a press now: it is interactable and no CanvasGroup above it (up to `canvas`, or
// the root when null) locks its subtree.
bool AcceptsPresses(const Node& buttonNode, const Node* canvas = nullptr);

}  // namespace engine
