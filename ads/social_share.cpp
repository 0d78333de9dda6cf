// The promotional share text.
#include "ads/social_share.h"

#include "ads/gp_share.h"
#include "ads/link_settings.h"
#include "engine/scene/single_instance.h"
#include "services/common.h"

namespace OstraLib {

void SocialShare::Awake() {
    engine::ClaimInstance(instance, *this);
}

void SocialShare::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

// Built on each call, so the current links are used. "Play" with store page "x" gives "Play x";
// with no store page the text ends at the promotional line, without a trailing space.
std::string SocialShare::ShareText() {
    const LinkSettings& links = Links();
    std::string text = Common::isChineseLanguge() ? links.shareTextChinese : links.shareTextEnglish;
    if (!links.storePage.empty())
        text += " " + links.storePage;
    return text;
}

void SocialShare::Share() {
    GPShare::ShareToAndroid("My Share", ShareText());
}

}  // namespace OstraLib
