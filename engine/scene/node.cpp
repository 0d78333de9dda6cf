/*
 * Keeps a tree of owned nodes together with the derived state that the frame passes and the layout
 * rely on. Attaching a component, adding or detaching a subtree and marking a node for destruction
 * each adjust pass counts from the node concerned up to the topmost ancestor, so Scene can skip
 * subtrees with nothing to do. Changes to placed nodes bump the scene's layout counter. World
 * placement is not cached but computed by climbing the parent links. Behaviours wake on
 * attachment, or later when AddChild brings their subtree into a scene.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <utility>

#include "engine/scene/scene.h"
#include "engine/scene/ui.h"

namespace engine {

Engine* Component::engine() const {
    Scene* s = node_ ? node_->scene() : nullptr;
    return s ? s->engine() : nullptr;
}

// Outside a scene nothing happens here; WakeBehaviours catches up once AddChild joins the subtree
// to one. The flag is set before the call, so Awake cannot run twice.
void Behaviour::OnAttached() {
    if (node().scene() && !awoken_) {
        awoken_ = true;
        Awake();
    }
}

Node::PassCounts& Node::PassCounts::operator+=(const PassCounts& o) {
    unstarted += o.unstarted;
    updating += o.updating;
    marked += o.marked;
    return *this;
}

Node::Node(std::string name) : name_(std::move(name)) {}

// The walk includes this node, so below_ covers the node itself as well as its descendants.
void Node::CountUp(const PassCounts& delta, int sign) {
    const PassCounts signed_{sign * delta.unstarted, sign * delta.updating, sign * delta.marked};
    for (Node* n = this; n; n = n->parent_)
        n->below_ += signed_;
}
Node::~Node() = default;

// Writing an equal value returns early, so setting the same position every frame does not force a
// new layout.
template <class T>
void Node::Change(T& field, T value) {
    if (field == value)
        return;
    field = value;
    if (placedByLayout())
        MarkLayoutChanged();
}

void Node::SetActive(bool active) {
    Change(active_, active);
}

void Node::SetLocalPosition(Vec3 p) {
    Change(localPosition_, p);
}

void Node::SetLocalRotation(float deg) {
    Change(localRotation_, deg);
}

void Node::SetLocalScale(Vec2 s) {
    Change(localScale_, s);
}

// Does nothing outside a scene; AddChild reports the placed nodes of a subtree when it joins one.
void Node::MarkLayoutChanged() const {
    if (Scene* s = scene())
        s->NoteLayoutChange();
}

bool Node::holdsPlacedNodes() const {
    if (placedByLayout())
        return true;
    return std::any_of(children_.begin(), children_.end(), [](auto& c) { return c->holdsPlacedNodes(); });
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_)
            return false;
    return true;
}

// Only the root stores the scene, so a detached subtree answers null without any node in it being
// updated.
Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return n->scene_;
}

const Node& Node::topLevel() const {
    const Node* n = this;
    while (n->parent_ && n->parent_->parent_)
        n = n->parent_;
    return *n;
}

void Node::DontDestroyOnLoad() {
    const_cast<Node&>(topLevel()).keptAcrossLoads_ = true;
}

// The child must not be null. Links, counts and the layout mark are settled before any Awake runs,
// so that code sees a finished tree.
Node& Node::AddChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    Node& ref = *child;
    children_.push_back(std::move(child));
    // The child's totals already cover its whole subtree, so one addition per ancestor is enough.
    CountUp(ref.below_);
    if (ref.holdsPlacedNodes())
        MarkLayoutChanged();
    if (scene())
        ref.WakeBehaviours();
    return ref;
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

void Node::WakeBehaviours() {
    Visit(*this, [](Node& n) {
        // By index: an Awake may add behaviours, which wake as they are attached.
        for (size_t i = 0; i < n.behaviours_.size(); ++i)
            if (Behaviour* b = n.behaviours_[i]; !b->awoken_) {
                // Set first, so that an Awake which moves its own node, and so gets here again, is
                // not called twice.
                b->awoken_ = true;
                b->Awake();
            }
        return true;
    });
}

// Looks at direct children only and answers null for any other node. The caller receives
// ownership; dropping the result deletes the subtree.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
    if (it == children_.end())
        return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    // Starts at the old parent, so the detached subtree keeps its own totals for a later AddChild.
    CountUp(owned->below_, -1);
    if (owned->holdsPlacedNodes())
        MarkLayoutChanged();
    return owned;
}

// A node without a parent stays where it is, since there is no owning list to take it from.
void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (!parent_ || !newParent || newParent == parent_)
        return;
    // Read before the move, because afterwards the ancestors are different ones.
    Affine world = worldMatrix();
    float z = position().z;
    std::unique_ptr<Node> self = parent_->DetachChild(this);
    newParent->AddChild(std::move(self));
    if (worldPositionStays) {
        // Undoes the new parent's transform: world x 5 under an unrotated parent at x 3 with scale
        // 2 becomes local x 1. Depth is only summed along the ancestors, never scaled, so it is
        // subtracted instead.
        Affine local = newParent->worldMatrix().Inverse() * world;
        SetLocalPosition(Vec3(local.tx, local.ty, z - newParent->position().z));
        SetLocalRotation(local.RotationDeg());
        SetLocalScale(local.Scale());
    }
}

size_t Node::siblingIndex() const {
    if (!parent_)
        return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this)
            return i;
    return 0;
}

void Node::SetSiblingIndex(size_t index) {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    size_t from = siblingIndex();
    // The index is the place after removal: in a, b, c, d, moving a to 2 gives b, c, a, d.
    // Anything past the end means last.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<long>(from));
    siblings.insert(siblings.begin() + static_cast<long>(index), std::move(self));
    if (index != from && siblings[index]->holdsPlacedNodes())
        MarkLayoutChanged();
}

void Node::SetAsLastSibling() {
    if (parent_)
        SetSiblingIndex(parent_->children_.size() - 1);
}

Node* Node::FindDescendant(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->name_ == name)
            return ch.get();
        if (Node* found = ch->FindDescendant(name))
            return found;
    }
    return nullptr;
}

// An empty path answers this node, a missing part null. The first child matching a part is taken
// without backtracking, so a later sibling of the same name is not searched.
Node* Node::FindPath(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& ch : at->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

Affine Node::worldMatrix() const {
    Affine m = localMatrix();
    // Parents multiply from the left, so a point goes through the node's own transform first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->localMatrix() * m;
    return m;
}

Vec3 Node::position() const {
    Affine m = worldMatrix();
    float z = 0;
    for (const Node* n = this; n; n = n->parent_)
        z += n->localPosition_.z;
    return {m.tx, m.ty, z};
}

void Node::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    Vec2 local = parent_->InverseTransformPoint(world.xy());
    SetLocalPosition(Vec3(local.x, local.y, world.z - parent_->position().z));
}

float Node::rotation() const {
    return worldMatrix().RotationDeg();
}

// Rotations are taken as adding up along the ancestors: world 90 under a parent at 30 stores 60.
void Node::SetRotation(float worldDeg) {
    SetLocalRotation(worldDeg - (parent_ ? parent_->rotation() : 0.0f));
}

void Node::Attach(std::unique_ptr<Component> component) {
    // Set before OnAttached, which reaches the scene through node().
    component->node_ = this;
    auto* rect = dynamic_cast<RectTransform*>(component.get());
    auto* canvas = dynamic_cast<Canvas*>(component.get());
    if (rect || canvas) {
        // The first of each kind stays; later ones do not replace it.
        if (!rect_)
            rect_ = rect;
        if (!canvas_)
            canvas_ = canvas;
        MarkLayoutChanged();
    }
    Component& ref = *component;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
        behaviours_.push_back(behaviour);
        // Counted as updating until Scene sees the empty base Update run, and as unstarted until
        // Start.
        CountUp({1, 1, 0});
    }
    components_.push_back(std::move(component));
    // Comes last because Awake may attach more components to this node, and needs this one already
    // listed and counted.
    ref.OnAttached();
}

void Node::Destroy() {
    // A repeated call returns here, so a node adds one mark at most.
    if (std::exchange(pendingDestroy_, true))
        return;
    CountUp({0, 0, 1});
}

}  // namespace engine
