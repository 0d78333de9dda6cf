/*
 * Owns the root node and runs the life of the behaviours below it. StartPending calls Start on
 * those that are active and not yet started, and UpdateBehaviours reaches only started ones, so a
 * new behaviour needs the first before the second. Destruction is two-step: nodes are marked, then
 * FlushDestroyed notifies and frees them. Nodes kept across loads leave through TakeKeptNodes and
 * enter the next scene through AdoptKeptNodes.
 */
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {
namespace {

// An inactive node hides its whole subtree. The enabled flag is read just before each call, so a
// behaviour switched off by an earlier one on the same node is skipped.
template <class F>
void ForActiveBehaviours(Node& node, F&& f) {
    Visit(node, [&](Node& n) {
        if (!n.activeSelf())
            return false;
        // Copy first: a behaviour may add components to its own node while running.
        std::vector<Behaviour*> behaviours;
        for (auto& c : n.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                behaviours.push_back(b);
        for (Behaviour* b : behaviours)
            if (b->enabled)
                f(*b);
        return true;
    });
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
    ForActiveBehaviours(*root_, [](Behaviour& b) {
        if (!b.started_ && !InDestroyedSubtree(b.node())) {
            // Set before the call, so a nested StartPending could not start it twice.
            b.started_ = true;
            b.Start();
        }
    });
}

void Scene::UpdateBehaviours() {
    ForActiveBehaviours(*root_, [](Behaviour& b) {
        if (b.started_)
            b.Update();
    });
}

float Scene::IdleSeconds() {
    float idle = Behaviour::kIdleForever;
    Visit(*root_, [&idle](Node& n) {
        if (!n.activeSelf())
            return false;
        for (auto& c : n.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled && b->started_ && b->updates_)
                idle = std::min(idle, b->IdleSeconds());
        return true;
    });
    return idle;
}

void Scene::BroadcastApplicationPause(bool paused) {
    Visit(*root_, [&](Node& n) {
        for (auto& c : n.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()))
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
        for (auto& c : n.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_)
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
                // Marked descendants are not listed separately: they are freed with this node, and
                // their pointers would then dangle.
                return false;
            }
            return true;
        });
        if (marked.empty())
            return;
        for (Node* n : marked) {
            // Notified while still attached, so OnDestroy can reach its parent and scene; the
            // reset then frees the subtree.
            NotifyDestroyed(*n);
            n->parent_->DetachChild(n).reset();
        }
    }
}

}  // namespace engine
