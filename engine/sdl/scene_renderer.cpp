#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/ui_layout.h"
#include "engine/sdl/asset_dir.h"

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

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : SceneRenderer(renderer, FindFontFaces()) {}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontFaces faces)
    : renderer_(renderer),
      sprites_(renderer, FindAssetDir() / "sprites", budget_, NativeFormat(renderer)),
      texts_(renderer, std::move(faces), budget_, NativeFormat(renderer)),
      uploads_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SceneRenderer::OnScreen(Vec2 centre, float radius) const {
    return centre.x + radius >= 0 && centre.x - radius <= screen_.x && centre.y + radius >= 0 &&
           centre.y - radius <= screen_.y;
}

bool SceneRenderer::Draw(Scene& scene, Vec2 screen, bool onlyIfChanged) {
    screen_ = screen;
    LayoutInterface(scene, screen);
    list_.Build(scene, screen);
    list_.Key(key_);
    if (onlyIfChanged && !unsettled_ && key_ == lastKey_)
        return false;
    lastKey_.swap(key_);
    const std::vector<DrawItem>& items = list_.items();
    // The clear and a backdrop over the whole screen are one fill.
    size_t first = 0;
    Color bg = list_.view().background;
    while (first < items.size() && CoversScreen(items[first], screen)) {
        bg = items[first].color;
        ++first;
    }
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);
    for (size_t i = first; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.kind == DrawKind::Text) {
            DrawText(item);
            continue;
        }
        if (!OnScreen(item.centre, std::hypot(item.size.x, item.size.y) / 2))
            continue;
        int w = Pixels(item.size.x);
        int h = Pixels(item.size.y);
        if (item.kind == DrawKind::Texture) {
            if (item.texture)
                DrawTextured(item, {uploads_.Get(*item.texture, budget_.frame), false}, false);
        } else if (item.kind == DrawKind::Sprite) {
            DrawTextured(item, sprites_.Sprite(item.name, w, h, item.color), true);
        } else if (item.cornerRadius >= 0.5f) {
            int radius = std::min(Pixels(item.cornerRadius), std::min(w, h) / 2);
            DrawTextured(item, sprites_.RoundedRect(w, h, radius, item.color), true);
        } else if (item.rotation == 0 && item.fill != FillMethod::Radial360) {
            FillRect(item);
        } else if (SDL_Texture* white = sprites_.White()) {
            DrawTextured(item, {white, false}, false);
        }
    }
    sprites_.EndFrame();
    texts_.EndFrame();
    unsettled_ = budget_.standInsThisFrame > 0;
    uploads_.Evict(budget_.frame);
    ++budget_.frame;
    budget_.resizedThisFrame = 0;
    budget_.standInsThisFrame = 0;
    return true;
}

// The rotating copy only where something turns or mirrors: the software renderer takes about three
// times as long for it.
void SceneRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float rotation,
                         SDL_FPoint pivot, bool flipX) {
    if (rotation == 0 && !flipX)
        SDL_RenderCopyF(renderer_, texture, src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, src, &dst, -rotation, &pivot,
                          flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SceneRenderer::DrawTextured(const DrawItem& item, SpriteCache::Picture picture, bool snap) {
    SDL_Texture* texture = picture.texture;
    if (!texture)
        return;
    if (item.fill == FillMethod::Radial360) {
        DrawRadial(item, picture);
        return;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float cx = item.centre.x;
    float cy = screen_.y - item.centre.y;  // SDL counts rows from the top
    float w = item.size.x;
    float h = item.size.y;
    // Unrotated and drawn at its raster size: keep it on whole pixels, so it stays sharp.
    if (snap && item.rotation == 0 && item.fill == FillMethod::None && tw == Pixels(w) && th == Pixels(h)) {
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
    SDL_FPoint pivot{cx - dst.x, cy - dst.y};
    if (!picture.tinted)
        Tint(texture, item.color);
    Copy(texture, &src, dst, item.rotation, pivot, item.flipX);
}

// An upright plain rectangle, filled and blended without a texture; a fill cuts it like a picture.
void SceneRenderer::FillRect(const DrawItem& item) {
    float w = item.size.x;
    float h = item.size.y;
    SDL_FRect rect{item.centre.x - w / 2, screen_.y - item.centre.y - h / 2, w, h};
    if (item.fill == FillMethod::Horizontal) {
        rect.w = w * item.fillAmount;
        if (item.flipX)
            rect.x += w - rect.w;
    } else if (item.fill == FillMethod::Vertical) {
        rect.h = h * item.fillAmount;
        rect.y += h - rect.h;
    }
    SDL_SetRenderDrawColor(renderer_, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b),
                           Byte(item.color.a));
    SDL_RenderFillRectF(renderer_, &rect);
}

// A clock-wise sweep from the top, cut along the box edges: a fan of triangles from the centre through
// the start, every corner passed and the end of the sweep.
void SceneRenderer::DrawRadial(const DrawItem& item, SpriteCache::Picture picture) {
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
    if (picture.tinted)
        tint = {255, 255, 255, 255};
    auto vertex = [&](float x, float y) {
        float u = (x + hw) / item.size.x;
        SDL_Vertex v;
        v.position = {item.centre.x + x * cs - y * sn, screen_.y - (item.centre.y + x * sn + y * cs)};
        v.color = tint;
        v.tex_coord = {item.flipX ? 1 - u : u, (hh - y) / item.size.y};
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
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
    SDL_RenderGeometry(renderer_, picture.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

void SceneRenderer::DrawText(const DrawItem& item) {
    int wrap = item.size.x >= 1 ? static_cast<int>(std::lround(item.size.x)) : 0;
    TextCache::Rendered text =
        texts_.Get(item.name, item.bold, Pixels(item.fontSize), wrap, item.align, item.color);
    if (!text.texture)
        return;
    float k = item.fontSize / static_cast<float>(text.fontSize);
    float w = static_cast<float>(text.w) * k;
    float h = static_cast<float>(text.h) * k;
    if (!OnScreen(item.centre, std::hypot(std::max(w, item.size.x), h) / 2))
        return;
    float cx = item.centre.x;
    float cy = screen_.y - item.centre.y;
    float left = item.align == TextAlign::Left    ? cx - item.size.x / 2
                 : item.align == TextAlign::Right ? cx + item.size.x / 2 - w
                                                  : cx - w / 2;
    SDL_FRect dst{left, cy - h / 2, w, h};
    if (item.rotation == 0 && text.fontSize == Pixels(item.fontSize)) {
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(text.w), static_cast<float>(text.h)};
    }
    SDL_FPoint pivot{cx - dst.x, cy - dst.y};
    if (!text.tinted)
        Tint(text.texture, item.color);
    Copy(text.texture, nullptr, dst, item.rotation, pivot, false);
}

}  // namespace engine
