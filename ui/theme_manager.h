// Applies the stored day or night theme when the scene starts and recolours the interface.
#pragma once

#include <string>

#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

class ThemeManager : public engine::Behaviour {
  public:
    static inline ThemeManager* mInstance = nullptr;

    engine::Camera* Bg = nullptr;    // the background takes the theme's background colour
    engine::Node* parent = nullptr;  // the interface root whose tagged descendants are recoloured

    void Awake() override;
    void OnDestroy() override;
    // Sets the process-wide theme colours from the current theme.
    static void ApplyThemeColors();
    // Besides the "UIText" and "UIImage" marks: an image marked "UIPanel" is a card laid on the background
    // (the settings, the game-over scores), "UIPanelInset" a row or a light button on such a card, and
    // "UIBackdrop" a screen's own full background; each takes its theme's colour.
    static engine::Color SurfaceColor(const std::string& tag);
    void SetUpUiByChangeTheme();
};
