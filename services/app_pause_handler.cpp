/*
 * Packs the callbacks' answers at the background notice into bit flags, then on return runs the
 * pause action only when no flag is set. SaveBGScene has to run first, or BGSceneBack judges by
 * older flags.
 */
#include "services/app_pause_handler.h"

#include "engine/core/log.h"

namespace OstraLib {

AppPauseHandler& AppPauseHandler::instance() {
    static AppPauseHandler handler;
    return handler;
}

void AppPauseHandler::SaveBGScene() {
    // Cleared first, so flags of an earlier save do not linger; a callback not installed counts as
    // false.
    bgState = 0;
    if (unPlaying && unPlaying())
        bgState |= UNPLAYING;
    if (popUpPanel && popUpPanel())
        bgState |= POPUPPANEL;
    if (ading && ading())
        bgState |= ADING;
}

void AppPauseHandler::BGSceneBack() {
    BGStateLog();
    if (bgState == 0 && showPause)
        showPause();
}

void AppPauseHandler::BGStateLog() const {
    if (IsOnState(UNPLAYING))
        engine::Log("--BGState UNPLAYING");
    if (IsOnState(POPUPPANEL))
        engine::Log("--BGState POPUPPANEL");
    if (IsOnState(ADING))
        engine::Log("--BGState ADING");
}

}  // namespace OstraLib
