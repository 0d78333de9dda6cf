// Run-time pictures uploaded as SDL textures, one per picture, kept while they are drawn.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/scene/texture.h"

namespace engine {

class TextureUploads {
  public:
    explicit TextureUploads(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureUploads();
    TextureUploads(const TextureUploads&) = delete;
    TextureUploads& operator=(const TextureUploads&) = delete;

    // The picture's texture, uploaded on first use; null for an empty picture or a failed upload.
    SDL_Texture* Get(const Texture2D& picture, int64_t frame);
    // Frees textures not drawn for a while: an animation's frames come round again well within it.
    void Evict(int64_t frame);

  private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
    };
    static constexpr int64_t kMaxIdleFrames = 300;

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Upload> uploads_;
};

}  // namespace engine
