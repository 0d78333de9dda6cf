// The loading overlay shared by the screens and the rewarded-video controller.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ui.h"

class CommonUI : public engine::Behaviour {
  public:
    // Builds a scene into the engine; the scene set-up registers one per scene name, since the interface
    // cannot know how the scenes are made.
    using SceneBuilder = std::function<void(engine::Engine&)>;
    static inline std::map<std::string, SceneBuilder> sceneBuilders;

    engine::Node* Loading = nullptr;     // the overlay element
    engine::Image* loadImage = nullptr;  // its fill image

    // Shows the overlay; it hides itself after 60 s if nobody hid it.
    void LoadingActive();
    void LoadingInactive();
    // The overlay's fill as a whole percentage.
    int Value() const;
    void SetValue(int percent);
    // Shows the overlay and switches to the scene in the next frame, so the overlay is up for one frame
    // and the code running now finishes in the old scene. A name without a builder loads an empty scene.
    void LoadNextScene(const std::string& sceneName);

  private:
    void WaitFor60Second();
};
