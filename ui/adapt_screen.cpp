// Screen-shape adaptation of the interface scaler and the cameras.
#include "ui/adapt_screen.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

void AdaptScreen::Awake() {
    engine::Vec2 screen = engine()->screenSize();
    engine::Log("--{0},{1}", static_cast<int>(screen.x), static_cast<int>(screen.y));
    float r = screen.y / screen.x;
    if (r > kDesignRatio) {
        if (canvasScaler)
            canvasScaler->SetMatchWidthOrHeight(0);
        // Size divided by r stays at 10 / kDesignRatio, which holds the visible width: a 1080 x
        // 2400 screen has r = 2.22 and gets a size of about 12.5.
        for (engine::Camera* camera : orthographicsCamera)
            camera->orthographicSize = r / kDesignRatio * 10;
    } else if (canvasScaler) {
        canvasScaler->SetMatchWidthOrHeight(1);
    }
}
