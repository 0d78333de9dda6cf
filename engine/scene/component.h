// Base of everything attached to a node: renderers, interface parts and behaviours.
#pragma once

namespace engine {

class Node;
class Scene;
class Engine;

class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    // The engine of the scene the node lives in; null while the node is outside a scene.
    Engine* engine() const;

  private:
    friend class Node;
    // Runs once the component is attached to its node.
    virtual void OnAttached() {}
    Node* node_ = nullptr;
};

// A component with per-frame hooks, like a script on a game object.
class Behaviour : public Component {
  public:
    bool enabled = true;

    // Called once as soon as the behaviour is attached to a node that is in a scene.
    virtual void Awake() {}
    // Called once, at the start of the first frame in which the behaviour is active.
    virtual void Start() {}
    virtual void Update() {}
    // The app goes to the background (true) or returns (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

  private:
    friend class Scene;
    friend class Node;
    void OnAttached() override;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace engine
