// The spinner behind the piece slot: a ring of dashes that turns slowly while the game goes on.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

class RotateManager : public engine::Behaviour {
  public:
    static inline RotateManager* instance = nullptr;

    float speed = 5;  // degrees a second, clockwise
    // The spinner's picture, made once as this node's child at the slot point.
    std::function<std::unique_ptr<engine::Node>()> spinnerTemplate;
    engine::Node* spinner = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Turns the spinner by speed x frame time, except once the game has ended (until a continue); it takes the board's colour.
    void Update() override;
    // A tenth of a degree a frame: steps of kIdleStep degrees (two a second) look the same on a ring of
    // dashes and let an idle window sleep between them.
    static constexpr float kIdleStep = 2.5f;
    float IdleSeconds() const override;

  private:
    static bool Ended();
    float angle_ = 0;
};
