// The tutorial's two focus overlays: interface images whose focus material draws a window onto what the
// tutorial points at, one over the board and the piece (CenterPos) and one over an interface element
// (UICenterPos). They set the material's parameters from screen coordinates; how the material draws them
// is the material's own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/single_instance.h"

namespace engine {
class Camera;
}

// The parameters of a focus material, by name, in the order they were set.
class FocusMaterial : public engine::Component {
  public:
    void SetFloat(const std::string& name, float value);
    // The value last set, or 0 for a name never set.
    float GetFloat(const std::string& name) const;
    const std::vector<std::pair<std::string, float>>& parameters() const { return parameters_; }

  private:
    std::vector<std::pair<std::string, float>> parameters_;
};

// The board's focus window.
class CenterPos : public engine::Singleton<CenterPos> {
  public:
    engine::Node* BlockObject = nullptr;  // the piece slot; the live game's "BlockCenter" when not set
    engine::Node* GridsObject = nullptr;  // the board
    const engine::Camera* posCamera = nullptr;
    FocusMaterial* FocusMat = nullptr;  // taken from the node in Awake when not set

    void Awake() override;
    float IdleSeconds() const override { return kIdleForever; }
    // Sets the window for the current board and screen.
    void SetUp();
};

// The interface focus window, set when it starts.
class UICenterPos : public engine::Singleton<UICenterPos> {
  public:
    engine::Node* FocusCenterObj = nullptr;
    const engine::Camera* posCamera = nullptr;
    FocusMaterial* FocusMat = nullptr;

    void Awake() override;
    void Start() override;
    float IdleSeconds() const override { return kIdleForever; }
    // 0.5633803 / (screen width / height) x 10.
    float GetSizeRatio() const;
};
