// An animated GIF on an interface image: loaded from a web address or the packaged assets, decoded into
// frames, and stepped through on game time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ui.h"
#include "engine/store/file_text.h"
#include "services/gif_decoder.h"

namespace OstraLib {

class GifImage : public engine::Behaviour {
  public:
    enum class State { None = 0, Loading = 1, Ready = 2, Playing = 3, Pause = 4 };

    // Reads one of the packaged read-only assets (the files the build makes) by its name: from a folder
    // on the desktop, from the package on a phone. The program sets the platform's reader; empty: there
    // are none.
    using AssetReader = std::function<engine::FileText(const std::string& name, size_t maxBytes)>;
    static inline AssetReader readStreamingAsset;
    // A file or a download past this is refused before it is decoded.
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;
    // Pixels decoded in one frame, about a millisecond's work: the largest file within the decoder's
    // limits becomes ready over some seconds of frames instead of holding one up for most of a second.
    static constexpr int64_t kDecodePixelsPerFrame = int64_t{1} << 17;

    // Starts loading: an address starting with "http" goes through the web layer, anything else is the name
    // of a packaged asset, read with readStreamingAsset. The decoded frames leave the state Ready.
    void SetGifFromUrl(std::string url);
    // Reads and decodes a packaged asset whole, in this frame: for a small animation wanted on screen at
    // once, and not before. Ready with its frames, or None (logged); false when it is not Ready.
    bool SetGifFromAssetNow(const std::string& name);
    void Play();
    void Stop();
    void Pause();
    void Resume();
    // Takes the picture off the image and drops every frame; state None.
    void Clear();

    void Update() override;

    engine::Image* m_rawImage = nullptr;
    bool m_outputDebugLog = false;  // one log line per decoded file
    std::vector<GifFrame> m_gifTextureList;
    float m_delayTime = 0;  // game time at which the next frame is due
    int m_gifTextureIndex = 0;
    int m_nowLoopCount = 0;
    State nowState = State::None;
    int loopCount = 0;  // plays of the animation; 0 endless
    int width = 0;
    int height = 0;

  private:
    engine::Routine Load(std::string url);
    // The packaged asset's bytes, or nothing (logged).
    static std::optional<std::string> ReadAsset(const std::string& name);
    // Takes the decoded frames: Ready, or None when there are none (logged).
    void Adopt(GifDecoded decoded, const std::string& url);
    void Show(int index);
};

}  // namespace OstraLib
