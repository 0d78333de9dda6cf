// Applies the stored day or night theme when the scene starts and recolours the interface.
#pragma once

#include <array>
#include <string>

#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ui.h"

class ThemeManager : public engine::Behaviour {
  public:
    static inline ThemeManager* mInstance = nullptr;

    engine::Camera* Bg = nullptr;    // the background takes the theme's background colour
    engine::Node* parent = nullptr;  // the interface root whose tagged descendants are recoloured
    // The menu's logo pictures by theme: index 0 Night, 1 Day.
    std::array<std::string, 2> Logo_Ch = {"logo_zh_night", "logo_zh_day"};
    std::array<std::string, 2> Logo_En = {"logo_en_night", "logo_en_day"};
    engine::Image* LogoImg_ch = nullptr;
    engine::Image* LogoImg_en = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Sets the process-wide theme colours from the current theme.
    static void ApplyThemeColors();
    // Besides the "UIText" and "UIImage" marks: an image marked "UIPanel" is a card laid on the background
    // (the settings, the game-over scores), "UIPanelInset" a row or a light button on such a card, and
    // "UIBackdrop" a screen's own full background; each takes its theme's colour.
    static engine::Color SurfaceColor(const std::string& tag);
    // Recolours the interface, and sets the logos of the theme: the night picture is light and the day one
    // dark, so a logo that waited for the next start would vanish into the new background.
    void SetUpUiByChangeTheme();
};
