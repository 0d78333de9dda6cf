// The share button's text: the promotional line in the device language and the store page's address.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace OstraLib {

class SocialShare : public engine::Behaviour {
  public:
    static inline SocialShare* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The text Share sends: the line for the device language, a space, the store page.
    static std::string ShareText();
    // GPShare::ShareToAndroid("My Share", ShareText()).
    static void Share();
};

}  // namespace OstraLib
