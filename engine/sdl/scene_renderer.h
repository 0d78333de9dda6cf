// Draws a scene with an SDL_Renderer: the interface layout, the draw list, sprites, rectangles and texts.
// The window and the headless back ends share it.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/changed_areas.h"
#include "engine/render/draw_list.h"
#include "engine/sdl/font_faces.h"
#include "engine/sdl/raster_set.h"
#include "engine/sdl/sprite_cache.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/texture_uploads.h"
#include "engine/sdl/turned_copies.h"

namespace engine {

class Scene;

class SceneRenderer {
  public:
    // Sprites come from <asset folder>/sprites, fonts from fontconfig. A renderer whose target keeps its
    // pixels from one frame to the next (a picture in memory) repaints only what changed.
    explicit SceneRenderer(SDL_Renderer* renderer, bool targetKeepsPixels = false);
    // With the text faces already looked up.
    SceneRenderer(SDL_Renderer* renderer, FontFaces faces, bool targetKeepsPixels = false);

    // Lays the interface out for this screen size and draws the whole frame onto the renderer's
    // current target, cleared with the camera's background colour. Does not present. With onlyIfChanged,
    // a frame that would draw the same picture as the last one is not drawn; answers whether it drew.
    bool Draw(Scene& scene, Vec2 screen, bool onlyIfChanged = false);
    // The last frame drew some picture at a stand-in size (too many new sizes in one frame): frames must
    // go on until the real sizes are made, and each of those draws the picture they change.
    bool unsettled() const { return unsettled_; }
    // How many of the last frame's pixels were painted again (all of them without a kept target).
    int64_t pixelsRepainted() const { return pixelsRepainted_; }
    // How many drawn frames painted the whole screen (all of them without a kept target).
    int64_t wholeRepaints() const { return wholeRepaints_; }
    // Where the last drawn frame painted, in target pixels (rows from the top): what a present must show.
    const std::vector<PixelBox>& paintedAreas() const { return painted_; }
    // The target's pixels may be gone (a window uncovered or resized): the next frame repaints all of it.
    void ForgetPicture() { last_.Clear(); }
    // The software renderer draws into this picture in memory: modulated copies are blended straight into
    // it. A window's software renderer is found to draw into the window's own pixels.
    void DrawInto(SDL_Surface* pixels) { targetPixels_ = pixels; }

  private:
    // Where and how one item lands on the target, worked out before anything is drawn.
    struct Placed {
        enum class How { Nothing, Copy, Fill, Radial } how = How::Nothing;
        SDL_Texture* texture = nullptr;
        SDL_Texture* turnedFrom = nullptr;  // a turned copy made ahead: plain copies of its pieces
        TurnedCopies::Copy turned;
        const SDL_Surface* pixels = nullptr;  // the texture's own pixels, when they are known
        bool tinted = false;
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_FPoint pivot{};
        PixelBox box;        // every pixel it may touch
        bool whole = false;  // never cut by an area (DrawnWhole)
    };
    // Scaled (a cut copy would sample its source differently), turned or mirrored (cheaper whole).
    static bool DrawnWhole(const Placed& placed, const DrawItem& item);
    Placed Place(const DrawItem& item);
    Placed PlaceTextured(const DrawItem& item, SpriteCache::Picture picture, bool snap);
    Placed PlaceText(const DrawItem& item);
    // A turned copy made ahead in place of the renderer's own turn, where there is one.
    void UseTurnedCopy(const DrawItem& item, Placed& placed);
    void DrawPlaced(const DrawItem& item, const Placed& placed, const PixelBox* area);
    // A turned copy's pieces, those in `area` when there is one.
    void DrawPieces(const DrawItem& item, const Placed& placed, const PixelBox* area);
    // A modulated plain copy blended straight into the target's pixels; answers whether it was.
    bool BlendStraight(const DrawItem& item, const Placed& placed, const PixelBox* area);
    SDL_Surface* TargetPixels() const;
    // What the frame record compares of an item: the item and the picture it is drawn from.
    static void ItemKey(const DrawItem& item, const Placed& placed, std::string& out);
    engine::Placing PlacingOf(const DrawItem& item, const Placed& placed);
    // Notes the item in this frame's record: a turned copy as each of its pieces.
    void Record(const DrawItem& item, const Placed& placed);
    void MovePixels(const MovedPicture& moved, const PixelBox& screen);
    void DrawRadial(const DrawItem& item, SDL_Texture* texture, bool tinted);
    void Paint(const std::vector<DrawItem>& items, size_t first, const PixelBox* area);
    bool OnScreen(Vec2 centre, float radius) const;

    SDL_Renderer* renderer_;
    bool keepsPixels_;
    bool software_ = false;
    SDL_Surface* targetPixels_ = nullptr;
    SDL_Surface* direct_ = nullptr;  // this frame's target pixels, when modulated copies go straight there
    SDL_Rect viewport_{};
    Vec2 screen_;
    RasterBudget budget_;
    SpriteCache sprites_;
    TextCache texts_;
    TextureUploads uploads_;
    TurnedCopies turned_;
    DrawList list_;
    std::vector<Placed> placed_;  // of this frame's items
    FrameRecord last_;            // the picture drawn last
    FrameRecord now_;
    std::string bytes_;
    std::string lookBytes_;
    Color background_;
    bool unsettled_ = false;
    int64_t pixelsRepainted_ = 0;
    int64_t wholeRepaints_ = 0;
    std::vector<PixelBox> painted_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
