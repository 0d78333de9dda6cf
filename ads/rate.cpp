// Opening the store page for a rating.
#include "ads/rate.h"

#include "ads/link_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"

namespace OstraLib {

// RateStar passes the store page from Links() to the desktop's openUrl, while Awake and OnDestroy
// claim and release the shared instance.
void Rate::Awake() {
    engine::ClaimInstance(instance, *this);
}

void Rate::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

void Rate::RateStar() {
    const std::string& page = Links().storePage;
    // Logged before both checks, so the line appears even when nothing is opened.
    engine::Log("--rate: open {}", page.empty() ? "(no store page set)" : page);
    if (page.empty())
        return;
    if (auto& open = engine()->desktop.openUrl)
        open(page);
}

}  // namespace OstraLib
