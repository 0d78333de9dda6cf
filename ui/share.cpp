// The menu key's share.
#include "ui/share.h"

#include "ads/gp_share.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"

void Share::Awake() {
    engine::ClaimInstance(instance, *this);
}

void Share::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

void Share::Start() {
    OstraLib::GPShare::LogPluginClass();
}

// Reacts to the key's release, not to its being held, so one press shares once. The two log lines
// bracket the call to the share plugin.
void Share::Update() {
    if (!engine()->input.GetKeyUp(engine::Key::Menu))
        return;
    engine::Log("share call start");
    OstraLib::GPShare::ShareToAndroid(title, content);
    engine::Log("share call end");
}
