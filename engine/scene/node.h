// A scene object: name, tag, active flag, ordered children, a transform and attached components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;
class RectTransform;
class Canvas;

class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag = "Untagged";

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy. Children are owned and ordered; the order is also the drawing order of interface parts.
    Node* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    Node& AddChild(std::unique_ptr<Node> child);
    Node& CreateChild(std::string name);
    // Moves this node under newParent; keeps its world placement when worldPositionStays.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    // Depth-first search of the descendants (not this node) by exact name.
    Node* FindDescendant(std::string_view name) const;
    // Path of child names separated by '/', relative to this node.
    Node* FindPath(std::string_view path) const;
    Scene* scene() const;

    // Transform relative to the parent. Rotation is in degrees about the screen axis, counter-clockwise.
    const Vec3& localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    const Vec2& localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float deg);
    void SetLocalScale(Vec2 s);

    Affine localMatrix() const { return Affine::Compose(localPosition_.xy(), localRotation_, localScale_); }
    Affine worldMatrix() const;
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDeg);
    Vec2 lossyScale() const { return worldMatrix().Scale(); }
    Vec2 TransformPoint(Vec2 local) const { return worldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldMatrix().Inverse().Apply(world); }

    // Components.
    template <class T, class... A>
    T& Add(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    T* GetInChildren() const {
        if (auto* t = Get<T>())
            return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetInChildren<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The behaviours among the components, in the same order.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    // Marks the node for removal at the end of the frame (deferred destruction).
    void Destroy();
    bool pendingDestroy() const { return pendingDestroy_; }

    // Keeps the node's top-level ancestor (the child of the scene root it lives under) and everything
    // below it across scene loads: it moves into the next scene with its tweens and routines, awake and
    // started. Objects the whole process shares (sounds, the ad machinery) live there.
    void DontDestroyOnLoad();
    // The child of the scene root this node lives under; a node outside any scene is its own top level.
    const Node& topLevel() const;
    bool keptAcrossLoads() const { return topLevel().keptAcrossLoads_; }

    // Tells the scene that something the interface layout reads has changed, so the next layout runs
    // instead of reusing the last one. The setters of nodes and interface parts call it.
    void MarkLayoutChanged() const;
    // A node the layout places: it has a RectTransform or a Canvas. Of the nodes, the layout reads only
    // these and where they sit in the tree, so only their changes (or a subtree holding one added, removed
    // or reordered) ask for a new layout.
    bool placedByLayout() const { return rect_ || canvas_; }
    bool holdsPlacedNodes() const;
    // The node's first RectTransform and Canvas, kept when they are attached: the layout asks every node
    // for them in every layout.
    RectTransform* rectTransform() const { return rect_; }
    Canvas* canvas() const { return canvas_; }

    // What the scene's frame passes look for, counted over this node and its descendants, so that each
    // pass walks only into the subtrees that hold some: behaviours not yet started, behaviours whose
    // Update may do something (not known to be the empty one), nodes marked with Destroy().
    struct PassCounts {
        int unstarted = 0;
        int updating = 0;
        int marked = 0;
        PassCounts& operator+=(const PassCounts& o);
    };
    const PassCounts& passCounts() const { return below_; }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    // Adds `delta` to this node's counts and to every ancestor's (subtracts with `sign` -1).
    void CountUp(const PassCounts& delta, int sign = 1);
    // Sets a field of the node; a change to a node the layout places asks for the next layout.
    template <class T>
    void Change(T& field, T value);
    std::unique_ptr<Node> DetachChild(Node* child);
    void WakeBehaviours();

    std::string name_;
    bool active_ = true;
    bool pendingDestroy_ = false;
    bool keptAcrossLoads_ = false;
    RectTransform* rect_ = nullptr;
    Canvas* canvas_ = nullptr;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on the root only
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
    PassCounts below_;
};

// Depth-first pre-order visit of a node and its descendants; the visitor answers false to skip a subtree.
template <class F>
void Visit(Node& node, F&& visitor) {
    if (!visitor(node))
        return;
    for (size_t i = 0; i < node.childCount(); ++i)
        Visit(*node.child(i), visitor);
}

}  // namespace engine
