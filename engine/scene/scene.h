// A scene: the root of the node tree, the per-frame behaviour pass and deferred destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

class Engine;

class Scene {
  public:
    Scene(std::string name, Engine* engine);
    ~Scene();

    const std::string& name() const { return name_; }
    Node& root() { return *root_; }
    Engine* engine() const { return engine_; }

    // First node in depth-first order with this name or tag, hidden ones included.
    Node* Find(std::string_view name) const;
    Node* FindWithTag(std::string_view tag) const;

    // Frame steps, in the order the engine runs them.
    void StartPending();      // Start() of every active behaviour that has not started
    void UpdateBehaviours();  // Update() of active behaviours in tree order
    // The least Behaviour::IdleSeconds of the started, active behaviours that update.
    float IdleSeconds();
    void FlushDestroyed();  // deletes nodes marked with Destroy()
    void BroadcastApplicationPause(bool paused);

    // Hands over the top-level nodes kept across loads, in their order, and adopts them into this scene.
    std::vector<std::unique_ptr<Node>> TakeKeptNodes();
    void AdoptKeptNodes(std::vector<std::unique_ptr<Node>> kept);

    // World drawables sort by the index of their layer in this list; unknown layers sort as the first.
    std::vector<std::string> sortingLayers{"Default"};

    // Called for every node about to be deleted (tweens and routines bound to it die with it).
    std::vector<std::function<void(Node*)>> onNodeDestroyed;

    // Changes to what the interface layout reads (nodes added, removed, moved, resized, shown or hidden,
    // anchors, canvas scaling), counted so that a frame without any reuses the last layout.
    void NoteLayoutChange() { ++layoutChanges_; }
    std::uint64_t layoutChanges() const { return layoutChanges_; }
    // What the last layout was made for; the interface layout keeps it.
    struct LayoutStamp {
        bool valid = false;
        std::uint64_t changes = 0;
        Vec2 screen;
        Vec2 viewCentre;
        float pixelsPerUnit = 0;
    };
    LayoutStamp laidOut;
    // How many times the interface was laid out, not reused; for tests and benchmarks.
    std::uint64_t layoutsRun = 0;

  private:
    friend class Node;
    void NotifyDestroyed(Node& node);

    std::string name_;
    Engine* engine_;
    std::unique_ptr<Node> root_;
    bool flushing_ = false;
    std::uint64_t layoutChanges_ = 0;
};

}  // namespace engine
