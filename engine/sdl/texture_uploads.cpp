// Uploading run-time pictures once and freeing them when they are no longer drawn.
#include "engine/sdl/texture_uploads.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {

// Destroying an SDL renderer frees its textures as well, so this must run while the renderer still
// exists.
TextureUploads::~TextureUploads() {
    for (auto& [id, upload] : uploads_)
        SDL_DestroyTexture(upload.texture);
}

SDL_Texture* TextureUploads::Get(const Texture2D& picture, int64_t frame) {
    if (picture.width() <= 0 || picture.height() <= 0)
        return nullptr;
    // Pictures are matched by id alone: pixels changed under the same id are not uploaded again.
    auto it = uploads_.find(picture.id());
    if (it == uploads_.end()) {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 picture.width(), picture.height());
        // A failed picture is not stored, so the next call tries again. The error is logged before
        // the cleanup call, which could replace SDL's message.
        if (!texture ||
            SDL_UpdateTexture(texture, nullptr, picture.pixels().data(), picture.width() * 4) != 0) {
            LogError("renderer: a {}x{} picture cannot be uploaded: {}", picture.width(), picture.height(),
                     SDL_GetError());
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        it = uploads_.emplace(picture.id(), Upload{texture, frame}).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture;
}

void TextureUploads::Evict(int64_t frame) {
    std::erase_if(uploads_, [frame](auto& entry) {
        // A texture last used in frame 100 survives through frame 400 and is destroyed in a call
        // for frame 401.
        if (frame - entry.second.lastUsed <= kMaxIdleFrames)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace engine
