// The pop-up tip: a short message that rises and fades ("Not Enough", "Not Ready", ...).
#pragma once

#include <string>

#include "services/common_ui.h"

class PopTipUI : public CommonUI {
  public:
    static inline PopTipUI* instance = nullptr;

    engine::UiText* popUp = nullptr;  // the tip's text; its parent node is the tip

    void Awake() override;
    void OnDestroy() override;

    // The tip stays whole long enough to be read, rising a little, then fades and hides.
    static constexpr float kShownSeconds = 2.2f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRise = 0.8f;  // world units
    // Shows the tip for kShownSeconds: whole until its last kFadeSeconds, in which plate and words fade.
    void PopTip(const std::string& tip);

  private:
    engine::Vec3 backupPos_;
    float plateAlpha_ = -1;  // the plate's own opacity, read once
};
