// Draws a scene with an SDL_Renderer: the interface layout, the draw list, sprites, rectangles and texts.
// The window and the headless back ends share it.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/sdl/font_faces.h"
#include "engine/sdl/raster_set.h"
#include "engine/sdl/sprite_cache.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/texture_uploads.h"

namespace engine {

class Scene;

class SceneRenderer {
  public:
    // Sprites come from <asset folder>/sprites, fonts from fontconfig.
    explicit SceneRenderer(SDL_Renderer* renderer);
    // With the text faces already looked up.
    SceneRenderer(SDL_Renderer* renderer, FontFaces faces);

    // Lays the interface out for this screen size and draws the whole frame onto the renderer's
    // current target, cleared with the camera's background colour. Does not present. With onlyIfChanged,
    // a frame that would draw the same picture as the last one is not drawn; answers whether it drew.
    bool Draw(Scene& scene, Vec2 screen, bool onlyIfChanged = false);
    // The last frame drew some picture at a stand-in size (too many new sizes in one frame): the next
    // one draws even if nothing changed.
    bool unsettled() const { return unsettled_; }

  private:
    void DrawTextured(const DrawItem& item, SpriteCache::Picture picture, bool snap);
    void DrawRadial(const DrawItem& item, SpriteCache::Picture picture);
    void FillRect(const DrawItem& item);
    void DrawText(const DrawItem& item);
    bool OnScreen(Vec2 centre, float radius) const;
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float rotation,
              SDL_FPoint pivot, bool flipX);

    SDL_Renderer* renderer_;
    Vec2 screen_;
    RasterBudget budget_;
    SpriteCache sprites_;
    TextCache texts_;
    TextureUploads uploads_;
    DrawList list_;
    std::string lastKey_;  // of the picture drawn last
    std::string key_;
    bool unsettled_ = false;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
