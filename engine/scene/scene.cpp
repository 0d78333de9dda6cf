#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {
namespace {

// Runs f on the enabled behaviours of active nodes in depth-first tree order, walking only into the
// subtrees whose count (picked from the node's PassCounts) is not zero: the others hold nothing f acts on.
template <class Count, class F>
void ForActiveBehaviours(Node& node, Count counted, F&& f) {
    Visit(node, [&](Node& n) {
        if (!n.activeSelf() || counted(n.passCounts()) == 0)
            return false;
        // Those attached before the pass reached the node: a behaviour may add components to its own node
        // while running, and behaviours are only ever appended.
        for (size_t i = 0, count = n.behaviours().size(); i < count; ++i)
            if (Behaviour* b = n.behaviours()[i]; b->enabled)
                f(*b);
        return true;
    });
}

int Unstarted(const Node::PassCounts& c) {
    return c.unstarted;
}

int Updating(const Node::PassCounts& c) {
    return c.updating;
}

bool InDestroyedSubtree(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (n->pendingDestroy())
            return true;
    return false;
}

}  // namespace

Scene::Scene(std::string name, Engine* engine)
    : name_(std::move(name)), engine_(engine), root_(std::make_unique<Node>("Root")) {
    // Node::scene() climbs to the root and reads this field, so every node below belongs to the
    // scene.
    root_->scene_ = this;
}

Scene::~Scene() {
    // Runs while the tree is still whole, before the members are destroyed.
    NotifyDestroyed(*root_);
}

Node* Scene::Find(std::string_view name) const {
    return root_->FindDescendant(name);
}

Node* Scene::FindWithTag(std::string_view tag) const {
    Node* found = nullptr;
    Visit(*root_, [&](Node& n) {
        // Answering false skips a subtree but not the remaining siblings, so the check on found is
        // what keeps the first match.
        if (!found && n.tag == tag && &n != root_.get())
            found = &n;
        return !found;
    });
    return found;
}

void Scene::StartPending() {
    // A node marked for destruction before it started never starts (a second copy of a single instance
    // removes itself from its Awake).
    ForActiveBehaviours(*root_, Unstarted, [](Behaviour& b) {
        if (!b.started_ && !InDestroyedSubtree(b.node())) {
            b.started_ = true;
            b.node().CountUp({1, 0, 0}, -1);
            b.Start();
        }
    });
}

void Scene::UpdateBehaviours() {
    // A behaviour whose Update is the empty one clears its flag the first time and is counted out.
    ForActiveBehaviours(*root_, Updating, [](Behaviour& b) {
        if (b.started_ && b.updates_) {
            b.Update();
            if (!b.updates_)
                b.node().CountUp({0, 1, 0}, -1);
        }
    });
}

float Scene::IdleSeconds() {
    float idle = Behaviour::kIdleForever;
    Visit(*root_, [&idle](Node& n) {
        if (!n.activeSelf() || n.passCounts().updating == 0)
            return false;
        for (Behaviour* b : n.behaviours())
            if (b->enabled && b->started_ && b->updates_)
                idle = std::min(idle, b->IdleSeconds());
        return true;
    });
    return idle;
}

void Scene::BroadcastApplicationPause(bool paused) {
    Visit(*root_, [&](Node& n) {
        const std::vector<Behaviour*> behaviours = n.behaviours();
        for (Behaviour* b : behaviours)
            b->OnApplicationPause(paused);
        return true;
    });
}

std::vector<std::unique_ptr<Node>> Scene::TakeKeptNodes() {
    // Collected first because DetachChild erases from the list being walked.
    std::vector<Node*> marked;
    for (auto& ch : root_->children_)
        if (ch->keptAcrossLoads_)
            marked.push_back(ch.get());
    std::vector<std::unique_ptr<Node>> kept;
    for (Node* n : marked)
        kept.push_back(root_->DetachChild(n));
    return kept;
}

void Scene::AdoptKeptNodes(std::vector<std::unique_ptr<Node>> kept) {
    for (auto& n : kept)
        root_->AddChild(std::move(n));
}

void Scene::NotifyDestroyed(Node& node) {
    Visit(node, [&](Node& n) {
        const std::vector<Behaviour*> behaviours = n.behaviours();
        for (Behaviour* b : behaviours)
            if (b->awoken_)
                b->OnDestroy();
        for (auto& hook : onNodeDestroyed)
            hook(&n);
        return true;
    });
}

void Scene::FlushDestroyed() {
    // A destroyed node's OnDestroy may destroy others; loop until nothing is marked.
    for (;;) {
        std::vector<Node*> marked;
        Visit(*root_, [&](Node& n) {
            if (n.pendingDestroy_ && &n != root_.get()) {
                marked.push_back(&n);
                return false;
            }
            return n.below_.marked > 0;
        });
        if (marked.empty())
            return;
        for (Node* n : marked) {
            NotifyDestroyed(*n);
            n->parent_->DetachChild(n).reset();
        }
    }
}

}  // namespace engine
