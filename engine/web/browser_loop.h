// The game in a browser page: the page's animation frames drive the frame loop, the data folder's changes
// go to the browser's lasting storage, and the sound opens at the first touch.
#pragma once

#include <memory>

namespace engine {

class AudioOutput;
class Engine;
class FrameLoop;

// One step of the loop per animation frame from now on. Does not return: the page goes on running the
// loop, and everything the caller holds on its stack stays alive with it.
[[noreturn]] void RunInBrowser(FrameLoop& loop);

// Asks the page to copy the data folder to IndexedDB whenever a file in it changed (Module.syncData).
void SyncDataFolderWithPage();

// Browsers let a page make sound only from a gesture: the audio device opens on the main thread in the
// first touch or click, and reaches engine.audio there.
class FirstTouchAudio {
  public:
    explicit FirstTouchAudio(Engine& engine);
    ~FirstTouchAudio();
    FirstTouchAudio(const FirstTouchAudio&) = delete;
    FirstTouchAudio& operator=(const FirstTouchAudio&) = delete;

  private:
    void Open();
    void StopListening();

    Engine& engine_;
    std::unique_ptr<AudioOutput> output_;
    bool listening_ = true;
};

}  // namespace engine
