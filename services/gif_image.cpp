// Loading, decoding and playing an animated GIF on an interface image.
#include "services/gif_image.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/store/file_text.h"

namespace OstraLib {

void GifImage::SetGifFromUrl(std::string url) {
    engine()->routines.Start(Load(std::move(url)), &node());
}

engine::Routine GifImage::Load(std::string url) {
    if (url.empty()) {
        engine::LogError("--URL is nothing.");
        co_return;
    }
    if (nowState == State::Loading) {
        engine::LogWarning("--Already loading.");
        co_return;
    }
    // Set before the first wait, so that a second request made in the meantime is turned away by
    // the check above; it is dropped, not queued.
    nowState = State::Loading;
    std::string bytes;
    if (url.starts_with("http")) {
        engine::net::HttpRequest request;
        request.url = url;
        request.maxBody = kMaxFileBytes;
        auto task = engine()->http().Get(std::move(request));
        co_await engine::net::Delivered(task);
        if (!task->result().ok()) {
            engine::LogError("--File load error.\n{}", task->result().Describe());
            nowState = State::None;
            co_return;
        }
        bytes = task->result().body;
    } else {
        std::optional<std::string> read = ReadAsset(url);
        // The file's answer comes in a later frame, as a download's would.
        co_await engine::WaitFrames{1};
        if (!read) {
            nowState = State::None;
            co_return;
        }
        bytes = std::move(*read);
    }
    // The old picture and frames go only now that the new bytes are here. Clear sets the state to
    // None, so Loading must be set again to keep other requests out while decoding runs over many
    // frames.
    Clear();
    nowState = State::Loading;
    // A slice a frame: a large animation must not hold up the frame it is decoded in.
    GifDecoder decoder(std::move(bytes));
    // A 512x512 frame costs 262144 pixels for its rows and as many again for composing, so it
    // takes about four slices.
    do
        co_await engine::WaitFrames{1};
    while (decoder.Step(kDecodePixelsPerFrame));
    Adopt(decoder.Take(), url);
}

bool GifImage::SetGifFromAssetNow(const std::string& name) {
    if (nowState == State::Loading) {
        engine::LogWarning("--Already loading.");
        return false;
    }
    // Clearing first leaves the state None, so a failed read needs no handling of its own and the
    // last line answers false.
    Clear();
    std::optional<std::string> bytes = ReadAsset(name);
    if (bytes)
        Adopt(DecodeGif(*bytes), name);
    return nowState == State::Ready;
}

std::optional<std::string> GifImage::ReadAsset(const std::string& name) {
    engine::FileText read;
    // With no reader set, the request takes the same path as an asset that is absent, and is
    // logged the same way.
    if (readStreamingAsset) {
        read = readStreamingAsset(name, kMaxFileBytes);
    } else {
        read.problem = engine::ReadProblem::Absent;
        read.reason = "no packaged assets";
    }
    if (!read.ok()) {
        engine::LogError("--File load error.\n{}: {}", name, read.reason);
        return std::nullopt;
    }
    return std::move(read.text);
}

// Both ways of loading end here, and both have called Clear before, so a failed decode leaves no
// frames behind.
void GifImage::Adopt(GifDecoded decoded, const std::string& url) {
    if (decoded.frames.empty()) {
        engine::LogError("--Gif texture get error.");
        engine::LogError("--{}: {}", url, decoded.error);
        nowState = State::None;
        return;
    }
    // Logged before the move below, which takes the frames out of `decoded`.
    if (m_outputDebugLog)
        engine::Log("--{}: {} frames of {}x{}, loop count {}", url, decoded.frames.size(), decoded.width,
                    decoded.height, decoded.loopCount);
    m_gifTextureList = std::move(decoded.frames);
    loopCount = decoded.loopCount;
    width = decoded.width;
    height = decoded.height;
    nowState = State::Ready;
}

// The index is not checked here: Play and Update make sure that the list has frames and the index
// is within it.
void GifImage::Show(int index) {
    if (m_rawImage)
        m_rawImage->texture = m_gifTextureList[static_cast<size_t>(index)].texture;
}

void GifImage::Play() {
    if (nowState != State::Ready) {
        engine::LogWarning("State is not READY.");
        return;
    }
    if (!m_rawImage || m_gifTextureList.empty()) {
        engine::LogError("Raw Image or GIF Texture is nothing.");
        return;
    }
    nowState = State::Playing;
    Show(0);
    m_gifTextureIndex = 0;
    m_nowLoopCount = 0;
    m_delayTime = engine()->clock.time() + m_gifTextureList[0].delay;
}

void GifImage::Update() {
    if (nowState != State::Playing || !m_rawImage || m_gifTextureList.empty())
        return;
    // At most one frame is advanced per update, and the next delay counts from now. A 0.1 s frame
    // due at 1.00 but shown at 1.03 lasts until 1.13, so lateness is never caught up by skipping.
    float now = engine()->clock.time();
    if (now < m_delayTime)
        return;
    ++m_gifTextureIndex;
    if (m_gifTextureIndex >= static_cast<int>(m_gifTextureList.size())) {
        m_gifTextureIndex = 0;
        // With a loopCount of 2, the first wrap counts 1 and goes on, and the second counts 2 and
        // stops. Zero never reaches the counter.
        if (loopCount > 0 && ++m_nowLoopCount >= loopCount) {
            Stop();  // the last frame stays on the image
            return;
        }
    }
    Show(m_gifTextureIndex);
    m_delayTime = now + m_gifTextureList[static_cast<size_t>(m_gifTextureIndex)].delay;
}

void GifImage::Stop() {
    if (nowState != State::Playing && nowState != State::Pause) {
        engine::LogWarning("State is not Playing and Pause.");
        return;
    }
    nowState = State::Ready;
}

void GifImage::Pause() {
    if (nowState != State::Playing) {
        engine::LogWarning("State is not Playing.");
        return;
    }
    nowState = State::Pause;
}

// The due time is not shifted by a pause, so a frame that fell due meanwhile shows at the next
// Update.
void GifImage::Resume() {
    if (nowState != State::Pause) {
        engine::LogWarning("State is not Pause.");
        return;
    }
    nowState = State::Playing;
}

void GifImage::Clear() {
    if (m_rawImage)
        m_rawImage->texture.reset();
    m_gifTextureList.clear();
    nowState = State::None;
}

}  // namespace OstraLib
