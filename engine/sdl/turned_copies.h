// Turned copies made ahead for SDL's software renderer. That renderer turns the whole picture, every
// pixel of its turned box, each time it draws it turned (the slot's spinner, a ring 588 pixels wide at
// 1440x3120, cost 7 ms whenever it was drawn). Here a picture is turned once per angle, pixel for pixel
// as that renderer turns it, but only over the distances from the pivot at which the picture has pixels
// (a ring's hole and the box's corners are left out), and then drawn with plain copies: the same pixels
// land on the screen, at a fraction of the cost, and a plain copy can be cut by an area. A copy is kept
// in pieces, bands of rows split about a ring's hole, so that drawing it (and repainting where it was)
// blends what the ring covers rather than the whole box.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TurnedCopies {
  public:
    // Makes turned copies only for the software renderer: any other turns pictures itself, cheaply.
    explicit TurnedCopies(SDL_Renderer* renderer);
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // One piece of a copy, drawn with a plain copy of all of its texture.
    struct Piece {
        SDL_Texture* texture = nullptr;
        SDL_Rect place{};  // from the copy's corner
    };
    struct Copy {
        const std::vector<Piece>* pieces = nullptr;  // null: draw it with SDL_RenderCopyExF
        // A few boxes, from the corner, each holding whole pieces and all of them holding every piece:
        // what a turn changes, without the hole.
        const std::vector<SDL_Rect>* regions = nullptr;
        SDL_Point corner{};  // on the target, where the places count from
        SDL_Rect box{};      // on the target, holding every piece

        SDL_Rect Place(const SDL_Rect& place) const {
            return {corner.x + place.x, corner.y + place.y, place.w, place.h};
        }
        SDL_Rect Place(const Piece& piece) const { return Place(piece.place); }
    };
    // What SDL_RenderCopyExF(texture, src, dst, degrees, pivot, no flip) draws, as pieces to copy plainly:
    // together they hold every pixel of the turn with any alpha, and they do not overlap. The textures keep
    // the picture's blend mode, and colour and alpha modulation set on them act as they would on the
    // picture. Nothing for what the renderer must turn itself: part of a picture, a quarter turn (which it
    // turns exactly, another way), a picture not blended or not filtered linearly. The pieces stay as they
    // are until a later frame.
    Copy Get(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double degrees,
             SDL_FPoint pivot, int64_t frame);
    // Frees the copies and pictures not drawn for a while.
    void Evict(int64_t frame);

  private:
    // A picture at the size it is drawn, as the renderer turns it: read from its texture and scaled.
    struct Source {
        uintptr_t id = 0;  // of its texture
        int w = 0;
        int h = 0;
        SDL_FPoint pivot{};
        std::vector<Uint32> pixels;  // w x h, ARGB8888
        // A bit for each pixel, row by row: whether a sample with it as its top-left neighbour mixes
        // any alpha. Far smaller than the pixels, so the samples between a ring's dashes stay cheap.
        std::vector<uint8_t> mixesAlpha;
        // Distances from the pivot of the nearest and farthest pixel centres with any alpha.
        double inner = 0;
        double outer = -1;
        int64_t lastUsed = 0;
    };
    struct Turned {
        ~Turned();
        Source* source = nullptr;
        double degrees = 0;
        // From the whole pixel the renderer puts the drawn box's corner on.
        std::vector<Piece> pieces;
        std::vector<SDL_Rect> regions;
        SDL_Rect box{};
        int64_t lastUsed = 0;
    };
    static constexpr int64_t kMaxIdleFrames = 2;

    // A number for the texture, stored in it: a texture freed and another made at its address has none.
    uintptr_t Id(SDL_Texture* texture);
    Source* FindSource(SDL_Texture* texture, uintptr_t id, int w, int h, SDL_FPoint pivot, int64_t frame);
    // The texture's ARGB8888 pixels at the size it is drawn, w x h, into `out`.
    bool ReadPixels(SDL_Texture* texture, int w, int h, Uint32* out);
    bool Turn(const Source& source, double degrees, Turned& turned);
    // The textures of `pieces` for these places, kept where a place keeps its size.
    bool MakePieces(const std::vector<SDL_Rect>& places, std::vector<Piece>& pieces);

    SDL_Renderer* renderer_;
    bool software_;
    uintptr_t nextId_ = 1;
    std::vector<std::unique_ptr<Source>> sources_;
    std::vector<std::unique_ptr<Turned>> turned_;  // in place: a drawn copy's pieces stay put
};

}  // namespace engine
