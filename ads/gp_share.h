// Sharing a text through the phone's share sheet: the activity's static "share"(headline, subject, text).
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace OstraLib {

class GPShare : public engine::Behaviour {
  public:
    static inline GPShare* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Logs whether the share class is there.
    void Start() override;
    // "sharePluginClass is not null", or "sharePluginClass is null" without an activity to share through.
    static void LogPluginClass();

    // "share"(title, empty subject, msgText).
    static void ShareToAndroid(const std::string& title, const std::string& msgText);
    // The headline "我的分享！" with "快来和我一起玩吧." and the maker's web address.
    static void OnShare();
};

}  // namespace OstraLib
