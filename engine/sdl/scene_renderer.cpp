#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/text_cut.h"
#include "engine/render/ui_layout.h"
#include "engine/sdl/asset_files.h"
#include "engine/sdl/modulated_blend.h"
#include "engine/sdl/software_renderer.h"

namespace engine {
namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

int Pixels(float v) {
    return std::max(1, static_cast<int>(std::lround(v)));
}

// The pixel format textures are kept in without conversion: the first the renderer lists.
Uint32 NativeFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0 &&
        SDL_BITSPERPIXEL(info.texture_formats[0]) == 32 && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]))
        return info.texture_formats[0];
    return SDL_PIXELFORMAT_ARGB8888;
}

// A plain, upright, opaque rectangle covering the whole screen: the clear can paint it.
bool CoversScreen(const DrawItem& item, Vec2 screen) {
    return item.kind == DrawKind::Rect && item.cornerRadius < 0.5f && item.rotation == 0 &&
           item.fill == FillMethod::None && item.color.a >= 1 && item.centre.x - item.size.x / 2 <= 0 &&
           item.centre.y - item.size.y / 2 <= 0 && item.centre.x + item.size.x / 2 >= screen.x &&
           item.centre.y + item.size.y / 2 >= screen.y;
}

// The whole pixels a box of floats may touch, with a margin for the renderer's rounding.
PixelBox Around(float x0, float y0, float x1, float y1, int margin) {
    return {static_cast<int>(std::floor(x0)) - margin, static_cast<int>(std::floor(y0)) - margin,
            static_cast<int>(std::ceil(x1)) + margin, static_cast<int>(std::ceil(y1)) + margin};
}

// The pixels of `dst` turned by `degrees` about `pivot` (relative to its corner), either way round.
PixelBox TurnedBox(const SDL_FRect& dst, SDL_FPoint pivot, float degrees) {
    if (degrees == 0)
        return Around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, 1);
    float px = dst.x + pivot.x;
    float py = dst.y + pivot.y;
    float cs = std::abs(std::cos(degrees * kDegToRad));
    float sn = std::abs(std::sin(degrees * kDegToRad));
    // The farthest any corner can get from the pivot along each axis, whichever way it turns.
    float left = pivot.x;
    float right = dst.w - pivot.x;
    float up = pivot.y;
    float down = dst.h - pivot.y;
    float rx = std::max(left, right) * cs + std::max(up, down) * sn;
    float ry = std::max(left, right) * sn + std::max(up, down) * cs;
    return Around(px - rx, py - ry, px + rx, py + ry, 2);
}

}  // namespace

// A plain copy to another size: the software renderer's scaled copy samples its source from where the
// cut begins, so a part of it is not the same as that part of the whole. Turned and mirrored copies come
// out the same cut or whole, but the software renderer turns the whole picture for every area that cuts
// one (7 ms for the slot's spinner at 1440x3120): one area that holds all of it turns it once.
bool SceneRenderer::DrawnWhole(const Placed& placed, const DrawItem& item) {
    return item.rotation != 0 || item.flipX || placed.dst.w != static_cast<float>(placed.src.w) ||
           placed.dst.h != static_cast<float>(placed.src.h);
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, bool targetKeepsPixels)
    : SceneRenderer(renderer, FindFontFaces(), targetKeepsPixels) {}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontFaces faces, bool targetKeepsPixels)
    : renderer_(renderer),
      keepsPixels_(targetKeepsPixels),
      sprites_(renderer, AssetFiles::OfThisBuild().Under("sprites"), budget_, NativeFormat(renderer)),
      texts_(renderer, std::move(faces), budget_, NativeFormat(renderer)),
      uploads_(renderer),
      turned_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    software_ = IsSoftwareRenderer(renderer_);
}

SDL_Surface* SceneRenderer::TargetPixels() const {
    if (!software_ || SDL_GetRenderTarget(renderer_))
        return nullptr;
    if (targetPixels_)
        return targetPixels_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool SceneRenderer::OnScreen(Vec2 centre, float radius) const {
    return centre.x + radius >= 0 && centre.x - radius <= screen_.x && centre.y + radius >= 0 &&
           centre.y - radius <= screen_.y;
}

bool SceneRenderer::Draw(Scene& scene, Vec2 screen, bool onlyIfChanged) {
    screen_ = screen;
    LayoutInterface(scene, screen);
    list_.Build(scene, screen);
    const std::vector<DrawItem>& items = list_.items();
    const PixelBox whole{0, 0, static_cast<int>(std::lround(screen.x)),
                         static_cast<int>(std::lround(screen.y))};
    // The clear and a backdrop over the whole screen are one fill.
    size_t first = 0;
    background_ = list_.view().background;
    while (first < items.size() && CoversScreen(items[first], screen)) {
        background_ = items[first].color;
        ++first;
    }
    list_.HeaderKey(bytes_);
    now_.Start(bytes_);
    placed_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        placed_.push_back(i < first ? Placed{} : Place(items[i]));
        if (i < first)
            placed_.back().box = whole;
        Record(items[i], placed_.back());
    }
    direct_ = TargetPixels();
    SDL_RenderGetViewport(renderer_, &viewport_);
    std::vector<PixelBox> areas;
    std::optional<MovedPicture> moved;
    if (keepsPixels_ && direct_)
        moved = MovedAreas(last_, now_, whole);
    if (moved) {
        MovePixels(*moved, whole);
        areas = std::move(moved->areas);
    } else {
        areas = ChangedAreas(last_, now_, whole);
    }
    if (onlyIfChanged && areas.empty() && !moved)
        return false;
    if (!keepsPixels_)
        areas = {whole};
    if (areas.size() == 1 && areas.front() == whole)
        ++wholeRepaints_;
    pixelsRepainted_ = 0;
    for (const PixelBox& area : areas) {
        Paint(items, first, area == whole ? nullptr : &area);
        pixelsRepainted_ += area.area();
    }
    painted_ = std::move(areas);
    std::swap(last_, now_);
    sprites_.EndFrame();
    texts_.EndFrame();
    unsettled_ = budget_.standInsThisFrame > 0;
    uploads_.Evict(budget_.frame);
    turned_.Evict(budget_.frame);
    ++budget_.frame;
    budget_.resizedThisFrame = 0;
    budget_.standInsThisFrame = 0;
    return true;
}

void SceneRenderer::ItemKey(const DrawItem& item, const Placed& placed, std::string& out) {
    out.clear();
    DrawList::AppendItemKey(item, out);
    // The picture it is drawn from: a stand-in size followed by the real one, or a tint that gets baked,
    // may change the pixels of an item that stayed the same.
    out.append(reinterpret_cast<const char*>(&placed.texture), sizeof placed.texture);
    out.append(reinterpret_cast<const char*>(&placed.turnedFrom), sizeof placed.turnedFrom);
    out.push_back(placed.tinted ? 1 : 0);
}

void SceneRenderer::Record(const DrawItem& item, const Placed& placed) {
    ItemKey(item, placed, bytes_);
    const Placing placing = PlacingOf(item, placed);
    if (!placed.turned.pieces) {
        now_.Add(bytes_, placed.box, placed.whole, placing);
        return;
    }
    // A turning ring changes the pixels of its regions, not of its hole.
    const size_t size = bytes_.size();
    const std::vector<SDL_Rect>& regions = *placed.turned.regions;
    for (size_t k = 0; k < regions.size(); ++k) {
        const SDL_Rect r = placed.turned.Place(regions[k]);
        bytes_.resize(size);
        bytes_.append(reinterpret_cast<const char*>(&k), sizeof k);
        Placing piece = placing;
        piece.look ^= std::hash<size_t>{}(k + 1) * 0x9E3779B97F4A7C15ull;
        piece.x = r.x;
        piece.y = r.y;
        now_.Add(bytes_, {r.x, r.y, r.x + r.w, r.y + r.h}, false, piece);
    }
}

// An unscaled copy or a fill from a whole pixel puts the same pixels wherever it is drawn from one: the
// item's bytes but its place, and that pixel.
Placing SceneRenderer::PlacingOf(const DrawItem& item, const Placed& placed) {
    const SDL_FRect& d = placed.dst;
    bool onPixels = (placed.how == Placed::How::Fill ||
                     (placed.how == Placed::How::Copy && !placed.whole &&
                      d.w == static_cast<float>(placed.src.w) && d.h == static_cast<float>(placed.src.h))) &&
                    d.x == std::floor(d.x) && d.y == std::floor(d.y) && d.w == std::floor(d.w) &&
                    d.h == std::floor(d.h);
    if (!onPixels)
        return {};
    DrawItem anywhere = item;
    anywhere.centre = {};
    ItemKey(anywhere, placed, lookBytes_);
    return {std::hash<std::string>{}(lookBytes_), static_cast<int>(d.x), static_cast<int>(d.y), true};
}

// The last picture's pixels of `from`, moved on within the screen, straight in the target's memory.
void SceneRenderer::MovePixels(const MovedPicture& moved, const PixelBox& screen) {
    SDL_RenderFlush(renderer_);
    PixelBox to = PixelBox{moved.from.x0 + moved.dx, moved.from.y0 + moved.dy, moved.from.x1 + moved.dx,
                           moved.from.y1 + moved.dy}
                      .Intersection(screen);
    if (to.empty())
        return;
    const size_t bytes = static_cast<size_t>(to.x1 - to.x0) * 4;
    auto row = [&](int y) {
        return static_cast<Uint8*>(direct_->pixels) +
               static_cast<ptrdiff_t>(y + viewport_.y) * direct_->pitch +
               static_cast<ptrdiff_t>(to.x0 + viewport_.x) * 4;
    };
    // Rows are taken before they are written over: from the far side of the move.
    const int step = moved.dy > 0 ? -1 : 1;
    for (int y = step > 0 ? to.y0 : to.y1 - 1; y >= to.y0 && y < to.y1; y += step)
        std::memmove(row(y), row(y - moved.dy) - static_cast<ptrdiff_t>(moved.dx) * 4, bytes);
}

// The background and every item from `first` on, all of them or only within `area`.
void SceneRenderer::Paint(const std::vector<DrawItem>& items, size_t first, const PixelBox* area) {
    SDL_SetRenderDrawColor(renderer_, Byte(background_.r), Byte(background_.g), Byte(background_.b), 255);
    if (area) {
        SDL_Rect clip{area->x0, area->y0, area->x1 - area->x0, area->y1 - area->y0};
        SDL_RenderSetClipRect(renderer_, &clip);
        // The clear ignores the clip, so the area is filled: replaced, not blended, as the clear does.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(renderer_);
    }
    for (size_t i = first; i < items.size(); ++i) {
        if (!area || placed_[i].box.Overlaps(*area))
            DrawPlaced(items[i], placed_[i], area);
    }
    if (area)
        SDL_RenderSetClipRect(renderer_, nullptr);
}

SceneRenderer::Placed SceneRenderer::Place(const DrawItem& item) {
    if (item.kind == DrawKind::Text)
        return PlaceText(item);
    if (!OnScreen(item.centre, std::hypot(item.size.x, item.size.y) / 2))
        return {};
    int w = Pixels(item.size.x);
    int h = Pixels(item.size.y);
    if (item.kind == DrawKind::Texture)
        return item.texture ? PlaceTextured(item, {uploads_.Get(*item.texture, budget_.frame), false}, false)
                            : Placed{};
    if (item.kind == DrawKind::Sprite)
        return PlaceTextured(item, sprites_.Sprite(item.name, w, h, item.color), true);
    if (item.cornerRadius >= 0.5f) {
        int radius = std::min(Pixels(item.cornerRadius), std::min(w, h) / 2);
        return PlaceTextured(item, sprites_.RoundedRect(w, h, radius, item.color), true);
    }
    if (item.rotation == 0 && item.fill != FillMethod::Radial360) {
        // An upright plain rectangle, filled and blended without a texture; a fill cuts it like a picture.
        float fw = item.size.x;
        float fh = item.size.y;
        SDL_FRect rect{item.centre.x - fw / 2, screen_.y - item.centre.y - fh / 2, fw, fh};
        if (item.fill == FillMethod::Horizontal) {
            rect.w = fw * item.fillAmount;
            if (item.flipX)
                rect.x += fw - rect.w;
        } else if (item.fill == FillMethod::Vertical) {
            rect.h = fh * item.fillAmount;
            rect.y += fh - rect.h;
        }
        Placed placed;
        placed.how = Placed::How::Fill;
        placed.dst = rect;
        placed.box = TurnedBox(rect, {}, 0);
        return placed;
    }
    if (SDL_Texture* white = sprites_.White())
        return PlaceTextured(item, {white, false}, false);
    return {};
}

SceneRenderer::Placed SceneRenderer::PlaceTextured(const DrawItem& item, SpriteCache::Picture picture,
                                                   bool snap) {
    SDL_Texture* texture = picture.texture;
    if (!texture)
        return {};
    Placed placed;
    placed.texture = texture;
    placed.tinted = picture.tinted;
    placed.pixels = picture.pixels;
    if (item.fill == FillMethod::Radial360) {
        placed.how = Placed::How::Radial;
        SDL_FRect box{item.centre.x - item.size.x / 2, screen_.y - item.centre.y - item.size.y / 2,
                      item.size.x, item.size.y};
        placed.box = TurnedBox(box, {item.size.x / 2, item.size.y / 2}, item.rotation);
        return placed;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float cx = item.centre.x;
    float cy = screen_.y - item.centre.y;  // SDL counts rows from the top
    float w = item.size.x;
    float h = item.size.y;
    // Unrotated and drawn at its raster size: keep it on whole pixels, so it stays sharp.
    const bool snapped =
        snap && item.rotation == 0 && item.fill == FillMethod::None && tw == Pixels(w) && th == Pixels(h);
    if (snapped) {
        w = static_cast<float>(tw);
        h = static_cast<float>(th);
        cx = std::round(cx - w / 2) + w / 2;
        cy = std::round(cy - h / 2) + h / 2;
    }
    SDL_Rect src{0, 0, tw, th};
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    if (item.fill == FillMethod::Horizontal) {
        dst.w = w * item.fillAmount;
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * item.fillAmount)));
        if (item.flipX)
            src.x = tw - src.w;
    } else if (item.fill == FillMethod::Vertical) {
        dst.h = h * item.fillAmount;
        dst.y = cy + h / 2 - dst.h;
        src.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(th) * item.fillAmount)));
        src.y = th - src.h;
    }
    placed.how = Placed::How::Copy;
    placed.src = src;
    placed.dst = dst;
    placed.pivot = {cx - dst.x, cy - dst.y};
    placed.box = TurnedBox(dst, placed.pivot, item.rotation);
    placed.whole = DrawnWhole(placed, item);
    UseTurnedCopy(item, placed);
    return placed;
}

SceneRenderer::Placed SceneRenderer::PlaceText(const DrawItem& item) {
    int wrap = item.size.x >= 1 ? static_cast<int>(std::lround(item.size.x)) : 0;
    std::string_view shown = CutToBox(item.name, item.size, item.fontSize, screen_.x);
    TextCache::Rendered text =
        texts_.Get(shown, item.bold, Pixels(item.fontSize), wrap, item.align, item.color);
    if (!text.texture)
        return {};
    float k = item.fontSize / static_cast<float>(text.fontSize);
    float w = static_cast<float>(text.w) * k;
    float h = static_cast<float>(text.h) * k;
    // A text too long for its box shows what the box holds and no more.
    if (shown.size() < item.name.size() && item.size.y >= 1 && h > item.size.y) {
        text.h = std::max(1, static_cast<int>(std::lround(item.size.y / k)));
        h = static_cast<float>(text.h) * k;
    }
    if (!OnScreen(item.centre, std::hypot(std::max(w, item.size.x), h) / 2))
        return {};
    float cx = item.centre.x;
    float cy = screen_.y - item.centre.y;
    float left = item.align == TextAlign::Left    ? cx - item.size.x / 2
                 : item.align == TextAlign::Right ? cx + item.size.x / 2 - w
                                                  : cx - w / 2;
    SDL_FRect dst{left, cy - h / 2, w, h};
    bool snapped = item.rotation == 0 && text.fontSize == Pixels(item.fontSize);
    if (snapped)
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(text.w), static_cast<float>(text.h)};
    Placed placed;
    placed.how = Placed::How::Copy;
    placed.texture = text.texture;
    placed.tinted = text.tinted;
    placed.src = {0, 0, text.w, text.h};
    placed.dst = dst;
    placed.pivot = {cx - dst.x, cy - dst.y};
    placed.box = TurnedBox(dst, placed.pivot, item.rotation);
    placed.whole = DrawnWhole(placed, item);
    UseTurnedCopy(item, placed);
    return placed;
}

// A plain copy of exactly the pixels the turn would blend: cut by an area, it paints them the same.
void SceneRenderer::UseTurnedCopy(const DrawItem& item, Placed& placed) {
    if (item.rotation == 0 || item.flipX)
        return;
    TurnedCopies::Copy copy =
        turned_.Get(placed.texture, placed.src, placed.dst, -item.rotation, placed.pivot, budget_.frame);
    if (!copy.pieces)
        return;
    if (copy.pieces->empty()) {
        placed = {};
        return;
    }
    placed.turnedFrom = placed.texture;
    placed.turned = copy;
    placed.texture = copy.pieces->front().texture;
    placed.pixels = nullptr;
    placed.src = {0, 0, copy.box.w, copy.box.h};
    placed.dst = {static_cast<float>(copy.box.x), static_cast<float>(copy.box.y),
                  static_cast<float>(copy.box.w), static_cast<float>(copy.box.h)};
    placed.box = {copy.box.x, copy.box.y, copy.box.x + copy.box.w, copy.box.y + copy.box.h};
    placed.whole = false;
}

// SDL's software renderer makes a modulated copy with its slowest blitter; the same sums done here, eight
// channels at once, put the same pixels there.
bool SceneRenderer::BlendStraight(const DrawItem& item, const Placed& placed, const PixelBox* area) {
    const SDL_FRect& d = placed.dst;
    if (!direct_ || !placed.pixels || placed.tinted || item.rotation != 0 || item.flipX ||
        d.w != static_cast<float>(placed.src.w) || d.h != static_cast<float>(placed.src.h) ||
        d.x != std::floor(d.x) || d.y != std::floor(d.y))
        return false;
    SDL_Rect clip = viewport_;
    if (area) {
        SDL_Rect cut{area->x0 + viewport_.x, area->y0 + viewport_.y, area->x1 - area->x0,
                     area->y1 - area->y0};
        if (!SDL_IntersectRect(&viewport_, &cut, &clip))
            return true;
    }
    // What the renderer was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    SDL_Point at{static_cast<int>(d.x) + viewport_.x, static_cast<int>(d.y) + viewport_.y};
    SDL_Color mod{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
    return BlendModulated(*placed.pixels, placed.src, *direct_, at, clip, mod);
}

void SceneRenderer::DrawPlaced(const DrawItem& item, const Placed& placed, const PixelBox* area) {
    switch (placed.how) {
        case Placed::How::Nothing:
            return;
        case Placed::How::Fill:
            SDL_SetRenderDrawColor(renderer_, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b),
                                   Byte(item.color.a));
            SDL_RenderFillRectF(renderer_, &placed.dst);
            return;
        case Placed::How::Radial:
            DrawRadial(item, placed.texture, placed.tinted);
            return;
        case Placed::How::Copy:
            if (placed.turned.pieces) {
                DrawPieces(item, placed, area);
                return;
            }
            if (BlendStraight(item, placed, area))
                return;
            if (!placed.tinted)
                Tint(placed.texture, item.color);
            // The rotating copy only where something turns or mirrors: the software renderer takes about
            // three times as long for it.
            if (item.rotation == 0 && !item.flipX)
                SDL_RenderCopyF(renderer_, placed.texture, &placed.src, &placed.dst);
            else
                SDL_RenderCopyExF(renderer_, placed.texture, &placed.src, &placed.dst, -item.rotation,
                                  &placed.pivot, item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            return;
    }
}

void SceneRenderer::DrawPieces(const DrawItem& item, const Placed& placed, const PixelBox* area) {
    for (const TurnedCopies::Piece& piece : *placed.turned.pieces) {
        const SDL_Rect r = placed.turned.Place(piece);
        if (area && !PixelBox{r.x, r.y, r.x + r.w, r.y + r.h}.Overlaps(*area))
            continue;
        if (!placed.tinted)
            Tint(piece.texture, item.color);
        SDL_RenderCopy(renderer_, piece.texture, nullptr, &r);
    }
}

// A clock-wise sweep from the top, cut along the box edges: a fan of triangles from the centre through
// the start, every corner passed and the end of the sweep.
void SceneRenderer::DrawRadial(const DrawItem& item, SDL_Texture* texture, bool tinted) {
    float hw = item.size.x / 2;
    float hh = item.size.y / 2;
    float sweep = item.fillAmount * 360;
    float corner = std::atan2(hw, hh) / kDegToRad;
    std::array<float, 6> angles{};
    size_t count = 0;
    angles[count++] = 0;
    for (float a : {corner, 180 - corner, 180 + corner, 360 - corner})
        if (a < sweep)
            angles[count++] = a;
    angles[count++] = sweep;

    float cs = std::cos(item.rotation * kDegToRad);
    float sn = std::sin(item.rotation * kDegToRad);
    SDL_Color tint{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
    if (tinted)
        tint = {255, 255, 255, 255};
    // A point on the box's edge may come out a hair beyond it, and SDL refuses a whole draw for a picture
    // coordinate outside 0..1 (the countdown's ring vanished for whole frames as it grew).
    auto vertex = [&](float x, float y) {
        float u = std::clamp((x + hw) / item.size.x, 0.0f, 1.0f);
        SDL_Vertex v;
        v.position = {item.centre.x + x * cs - y * sn, screen_.y - (item.centre.y + x * sn + y * cs)};
        v.color = tint;
        v.tex_coord = {item.flipX ? 1 - u : u, std::clamp((hh - y) / item.size.y, 0.0f, 1.0f)};
        return v;
    };
    auto edge = [&](float degrees) {
        float dx = std::sin(degrees * kDegToRad);
        float dy = std::cos(degrees * kDegToRad);
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : INFINITY,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : INFINITY);
        return vertex(dx * t, dy * t);
    };
    vertices_.clear();
    for (size_t i = 0; i + 1 < count; ++i) {
        vertices_.push_back(vertex(0, 0));
        vertices_.push_back(edge(angles[i]));
        vertices_.push_back(edge(angles[i + 1]));
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0) != 0)
        LogWarning("a radial fill of {} was not drawn: {}", item.name, SDL_GetError());
}

}  // namespace engine
