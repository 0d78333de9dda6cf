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

    // What the draw list reads the component as, fixed by its class: the list visits every component
    // of every frame, and asks this instead of casting.
    enum class DrawRole : unsigned char { None, Sprite, TextMesh, CanvasGroup, RectTransform, Image, UiText };
    DrawRole drawRole() const { return drawRole_; }

  protected:
    explicit Component(DrawRole role) : drawRole_(role) {}

  private:
    friend class Node;
    // Runs once the component is attached to its node.
    virtual void OnAttached() {}
    Node* node_ = nullptr;
    DrawRole drawRole_ = DrawRole::None;
};

// A component with per-frame hooks, like a script on a game object.
class Behaviour : public Component {
  public:
    bool enabled = true;

    // Called once as soon as the behaviour is attached to a node that is in a scene.
    virtual void Awake() {}
    // Called once, at the start of the first frame in which the behaviour is active.
    virtual void Start() {}
    virtual void Update() { updates_ = false; }
    // How long Update may go uncalled while no input comes and nothing else changes, in seconds of game
    // time: 0 (the default) asks for every frame, kIdleForever says Update only reacts to input, the
    // screen size or what other code does. The window sleeps while every behaviour that updates is idle,
    // so a behaviour whose Update animates or counts time says here when it next has something to do.
    virtual float IdleSeconds() const { return 0; }
    static constexpr float kIdleForever = 1e9f;
    // The app goes to the background (true) or returns (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

    bool started() const { return started_; }
    bool awoken() const { return awoken_; }
    // False once the empty Update of this class has run: the behaviour never needs its Update called.
    bool mayUpdate() const { return updates_; }

  private:
    friend class Scene;
    friend class Node;
    void OnAttached() override;
    bool awoken_ = false;
    bool started_ = false;
    bool updates_ = true;  // cleared by the empty base Update: such a behaviour never asks for frames
};

}  // namespace engine
