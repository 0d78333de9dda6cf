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

    // Shows the tip, which rises 3 world units in 2 s and fades out in 1 s, then hides.
    void PopTip(const std::string& tip);

  private:
    engine::Vec3 backupPos_;
    float plateAlpha_ = -1;  // the plate's own opacity, read once
};
