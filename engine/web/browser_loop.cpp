#include "engine/web/browser_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"
#include "engine/sdl/frame_loop.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/store/data_written.h"

namespace engine {
namespace {

void OneFrame(void* arg) {
    auto* loop = static_cast<FrameLoop*>(arg);
    double start = emscripten_get_now();
    bool goOn = loop->Step();
    // The page keeps the time of the first picture and the work of each frame, for its measurements.
    EM_ASM(
        {
            if (Module.frameDone)
                Module.frameDone($0);
        },
        emscripten_get_now() - start);
    if (!goOn)
        emscripten_cancel_main_loop();
}

}  // namespace

void RunInBrowser(FrameLoop& loop) {
    loop.Start();
    // Simulating an endless loop leaves this stack frame, and its caller's, in place for the frames.
    emscripten_set_main_loop_arg(OneFrame, &loop, 0, 1);
    __builtin_unreachable();
}

void SyncDataFolderWithPage() {
    SetDataWrittenHook([] {
        MAIN_THREAD_ASYNC_EM_ASM({
            if (Module.syncData)
                Module.syncData();
        });
    });
}

FirstTouchAudio::FirstTouchAudio(Engine& engine) : engine_(engine) {
    // On the window, not the canvas: the canvas's own touch and mouse handlers are SDL's.
    auto touched = [](int, const EmscriptenTouchEvent*, void* self) -> EM_BOOL {
        static_cast<FirstTouchAudio*>(self)->Open();
        return EM_FALSE;
    };
    auto clicked = [](int, const EmscriptenMouseEvent*, void* self) -> EM_BOOL {
        static_cast<FirstTouchAudio*>(self)->Open();
        return EM_FALSE;
    };
    emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, touched);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, clicked);
}

FirstTouchAudio::~FirstTouchAudio() {
    StopListening();
    engine_.audio = nullptr;
}

void FirstTouchAudio::Open() {
    StopListening();
    output_ = OpenSdlAudio();
    engine_.audio = output_.get();
}

void FirstTouchAudio::StopListening() {
    if (!listening_)
        return;
    listening_ = false;
    emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

}  // namespace engine
