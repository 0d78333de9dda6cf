// Switching between the animated GIFs of a fixed list.
#include "services/gif_play_manager.h"

#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"

namespace OstraLib {

// The claim runs in Awake, before Start, so it is settled by the time this component begins making
// players.
void GifPlayManager::Awake() {
    engine::ClaimKeptInstance(Instance, *this);
}

void GifPlayManager::OnDestroy() {
    engine::ReleaseInstance(Instance, *this);
}

// A name whose copy holds no GifImage is skipped, so gifList can be shorter than gifNameArr.
// Indexes such as currGifIndex count players in gifList, not names.
void GifPlayManager::Start() {
    for (const std::string& name : gifNameArr) {
        if (!gifTemplate)
            break;
        GifImage* player = engine::Instantiate(gifTemplate, node()).Get<GifImage>();
        if (!player)
            continue;
        player->m_rawImage = rawImage;
        player->SetGifFromUrl(name);
        gifList.push_back(player);
    }
}

// The caller must pass an index within gifList; nothing is checked here.
void GifPlayManager::PlayAt(int index) {
    currGifIndex = index;
    gifList[static_cast<size_t>(index)]->Play();
}

void GifPlayManager::Play() {
    if (gifList.empty())
        return;
    PlayAt(engine()->random.Range(0, static_cast<int>(gifList.size())));
}

void GifPlayManager::Stop() {
    if (currGifIndex >= 0 && gifList[static_cast<size_t>(currGifIndex)]->nowState == GifImage::State::Playing)
        gifList[static_cast<size_t>(currGifIndex)]->Stop();
}

// There is no wrapping: with three players, index 2 stays put. The starting index of -1 also
// returns here, so stepping needs an earlier Play().
void GifPlayManager::NextGif() {
    if (currGifIndex < 0 || currGifIndex >= static_cast<int>(gifList.size()) - 1)
        return;
    // Stop the old player before PlayAt overwrites currGifIndex, since both draw on the same
    // rawImage.
    gifList[static_cast<size_t>(currGifIndex)]->Stop();
    PlayAt(currGifIndex + 1);
}

void GifPlayManager::PreGif() {
    if (currGifIndex <= 0)
        return;
    gifList[static_cast<size_t>(currGifIndex)]->Stop();
    PlayAt(currGifIndex - 1);
}

}  // namespace OstraLib
