#include "engine/sdl/turned_copies.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/sdl/software_renderer.h"

namespace engine {
namespace {

// Pixels whose sample reaches a pixel centre within this distance of one with alpha may have alpha.
constexpr double kReach = 2;

// The box the renderer turns a w x h picture into, about `pivot` (from its corner), in whole pixels from
// that corner: the four corner pixels' centres turned, outwards to whole pixels.
SDL_Rect TurnedBox(int w, int h, double degrees, SDL_FPoint pivot, double& cosine, double& sine) {
    double radians = degrees * (std::numbers::pi / 180.0);
    double s = std::sin(radians);
    double c = std::cos(radians);
    const double xs[2] = {0.5 - pivot.x, w - 0.5 - pivot.x};
    const double ys[2] = {0.5 - pivot.y, h - 0.5 - pivot.y};
    double x0 = INFINITY;
    double x1 = -INFINITY;
    double y0 = INFINITY;
    double y1 = -INFINITY;
    for (double x : xs) {
        for (double y : ys) {
            x0 = std::min(x0, x * c - y * s);
            x1 = std::max(x1, x * c - y * s);
            y0 = std::min(y0, x * s + y * c);
            y1 = std::max(y1, x * s + y * c);
        }
    }
    SDL_Rect box;
    box.x = static_cast<int>(std::floor(x0 + pivot.x));
    box.y = static_cast<int>(std::floor(y0 + pivot.y));
    box.w = static_cast<int>(std::ceil(x1 + pivot.x)) - box.x;
    box.h = static_cast<int>(std::ceil(y1 + pivot.y)) - box.y;
    cosine = c;
    sine = -s;  // the box turns one way, the samples are fetched the other
    return box;
}

#if defined(__SSE2__)
// (d * f) >> 16 in each 16-bit lane, d signed and f a fraction of 16 bits, rounded down as the renderer's
// 32-bit sums are: the signed high product, corrected where f read as signed is f - 65536.
inline __m128i Scaled(__m128i d, __m128i f) {
    return _mm_add_epi16(_mm_mulhi_epi16(d, f), _mm_and_si128(d, _mm_srai_epi16(f, 15)));
}

// Four neighbours mixed by the fractions ex, ey (16 bits each), all four channels at once, with the
// renderer's own rounding: along the rows first, then between them.
inline Uint32 Mix(Uint32 c00, Uint32 c01, Uint32 c10, Uint32 c11, int ex, int ey) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i left =
        _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(c10), static_cast<int>(c00)), zero);
    const __m128i right =
        _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(c11), static_cast<int>(c01)), zero);
    const __m128i rows =
        _mm_add_epi16(left, Scaled(_mm_sub_epi16(right, left), _mm_set1_epi16(static_cast<short>(ex))));
    const __m128i lower = _mm_unpackhi_epi64(rows, rows);
    __m128i mixed =
        _mm_add_epi16(rows, Scaled(_mm_sub_epi16(lower, rows), _mm_set1_epi16(static_cast<short>(ey))));
    mixed = _mm_and_si128(mixed, _mm_set1_epi16(0xFF));
    return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
}
#else
// One channel (at bit `shift`) of four neighbours mixed by the fractions ex, ey (16 bits each), with the
// renderer's own rounding.
Uint32 MixChannel(Uint32 c00, Uint32 c01, Uint32 c10, Uint32 c11, int ex, int ey, int shift) {
    int a00 = static_cast<int>((c00 >> shift) & 0xFF);
    int a01 = static_cast<int>((c01 >> shift) & 0xFF);
    int a10 = static_cast<int>((c10 >> shift) & 0xFF);
    int a11 = static_cast<int>((c11 >> shift) & 0xFF);
    int top = ((((a01 - a00) * ex) >> 16) + a00) & 0xFF;
    int bottom = ((((a11 - a10) * ex) >> 16) + a10) & 0xFF;
    return static_cast<Uint32>(((((bottom - top) * ey) >> 16) + top) & 0xFF) << shift;
}

inline Uint32 Mix(Uint32 c00, Uint32 c01, Uint32 c10, Uint32 c11, int ex, int ey) {
    return MixChannel(c00, c01, c10, c11, ex, ey, 0) | MixChannel(c00, c01, c10, c11, ex, ey, 8) |
           MixChannel(c00, c01, c10, c11, ex, ey, 16) | MixChannel(c00, c01, c10, c11, ex, ey, 24);
}
#endif

// The whole pixels [first, last] of a row whose centres lie within `reach` of the pivot column, and the
// pixels inside [holeFirst, holeLast] which lie nearer than `hole`; no hole when hole <= 0.
struct RowSpan {
    int first;
    int last;
    int holeFirst;
    int holeLast;
};

RowSpan Span(double pivotX, double dy, double reach, double hole) {
    double half = std::sqrt(std::max(0.0, reach * reach - dy * dy));
    RowSpan span{static_cast<int>(std::floor(pivotX - 0.5 - half)),
                 static_cast<int>(std::ceil(pivotX - 0.5 + half)), 0, -1};
    if (hole > std::abs(dy)) {
        double inner = std::sqrt(hole * hole - dy * dy);
        span.holeFirst = static_cast<int>(std::floor(pivotX - 0.5 - inner)) + 1;
        span.holeLast = static_cast<int>(std::ceil(pivotX - 0.5 + inner)) - 1;
    }
    return span;
}

// The columns [first, last] of some rows, and the first and last of those rows.
struct Part {
    int first = INT_MAX;
    int last = INT_MIN;
    int top = INT_MAX;
    int bottom = INT_MIN;

    bool empty() const { return first > last; }
    void Take(int from, int to, int y) {
        if (from > to)
            return;
        first = std::min(first, from);
        last = std::max(last, to);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void Take(const Part& o) {
        Take(o.first, o.last, o.top);
        Take(o.first, o.last, o.bottom);
    }
    SDL_Rect Place() const { return {first, top, last - first + 1, bottom - top + 1}; }
};

// One band of rows: its pixels either side of the hole, and the places of its one or two pieces.
struct Band {
    Part left;
    Part right;

    void Take(const RowSpan& r, int y) {
        if (r.holeFirst > r.holeLast) {
            left.Take(r.first, r.last, y);
            return;
        }
        left.Take(r.first, std::min(r.last, r.holeFirst - 1), y);
        right.Take(std::max(r.first, r.holeLast + 1), r.last, y);
    }
    // Split where the hole parts the two sides, else one piece.
    bool split() const { return !left.empty() && !right.empty() && left.last + 1 < right.first; }
    int pieces() const { return split() ? 2 : left.empty() && right.empty() ? 0 : 1; }
    int64_t area() const {
        auto of = [](const Part& p) {
            return p.empty() ? 0 : int64_t{p.last - p.first + 1} * (p.bottom - p.top + 1);
        };
        if (split())
            return of(left) + of(right);
        Part whole = left;
        whole.Take(right);
        return of(whole);
    }
    void Places(std::vector<SDL_Rect>& places) const {
        if (split()) {
            places.push_back(left.Place());
            places.push_back(right.Place());
        } else if (pieces() == 1) {
            Part whole = left;
            whole.Take(right);
            places.push_back(whole.Place());
        }
    }
};

// The places of the pieces holding the rows' pixels (each row's span less its hole), bands of kBandRows
// rows; and of at most kMaxRegions regions holding the pieces, bands of those bands, the fewest pixels of
// all ways to band them. So few regions are each an area of their own when a turn repaints them, never
// joined into one area over the hole.
void Bands(const std::vector<RowSpan>& rows, int top, std::vector<SDL_Rect>& pieces,
           std::vector<SDL_Rect>& regions) {
    constexpr int kBandRows = 24;
    constexpr int kMaxRegions = 8;
    std::vector<Band> bands((rows.size() + kBandRows - 1) / kBandRows);
    for (size_t i = 0; i < rows.size(); ++i)
        bands[i / kBandRows].Take(rows[i], top + static_cast<int>(i));
    pieces.clear();
    for (const Band& band : bands)
        band.Places(pieces);
    // best[p][j]: the fewest pixels of p regions holding the bands before j, and where its last one starts.
    constexpr int64_t kNone = INT64_MAX;
    std::vector<std::array<int64_t, kMaxRegions + 1>> best(bands.size() + 1);
    std::vector<std::array<size_t, kMaxRegions + 1>> from(bands.size() + 1);
    for (auto& b : best)
        b.fill(kNone);
    best[0][0] = 0;
    auto join = [&](size_t i, size_t j) {
        Band joined;
        for (size_t b = i; b < j; ++b) {
            joined.left.Take(bands[b].left);
            joined.right.Take(bands[b].right);
        }
        return joined;
    };
    for (size_t j = 1; j <= bands.size(); ++j) {
        Band joined;
        for (size_t i = j; i-- > 0;) {
            joined.left.Take(bands[i].left);
            joined.right.Take(bands[i].right);
            const int count = joined.pieces();
            const int64_t area = joined.area();
            for (int p = 0; p + count <= kMaxRegions; ++p) {
                if (best[i][p] == kNone || best[i][p] + area >= best[j][p + count])
                    continue;
                best[j][p + count] = best[i][p] + area;
                from[j][p + count] = i;
            }
        }
    }
    int count = 0;
    for (int p = 1; p <= kMaxRegions; ++p)
        if (best[bands.size()][p] < best[bands.size()][count])
            count = p;
    regions.clear();
    for (size_t j = bands.size(); j > 0 && best[j][count] != kNone;) {
        const size_t i = from[j][count];
        const Band region = join(i, j);
        region.Places(regions);
        count -= region.pieces();
        j = i;
    }
}

// A picture of tw x th ARGB8888 pixels (rows `pitch` bytes apart) as w x h pixels into `out`: copied, or
// scaled to the size drawn, as the renderer scales a picture before it turns it.
bool CopyOrScale(const void* pixels, int pitch, int tw, int th, int w, int h, Uint32* out) {
    if (w == tw && h == th) {
        for (int y = 0; y < th; ++y)
            std::memcpy(out + static_cast<ptrdiff_t>(y) * tw,
                        static_cast<const Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch,
                        static_cast<size_t>(tw) * 4);
        return true;
    }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), tw, th, 32, pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect all{0, 0, tw, th};
    SDL_Rect sized{0, 0, w, h};
    const bool ok = from && to && SDL_SoftStretchLinear(from, &all, to, &sized) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return ok;
}

}  // namespace

TurnedCopies::TurnedCopies(SDL_Renderer* renderer)
    : renderer_(renderer), software_(IsSoftwareRenderer(renderer)) {}

TurnedCopies::~TurnedCopies() = default;

TurnedCopies::Turned::~Turned() {
    for (Piece& piece : pieces)
        SDL_DestroyTexture(piece.texture);
}

uintptr_t TurnedCopies::Id(SDL_Texture* texture) {
    auto id = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    if (id == 0) {
        id = nextId_++;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(id));
    }
    return id;
}

TurnedCopies::Copy TurnedCopies::Get(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                                     double degrees, SDL_FPoint pivot, int64_t frame) {
    if (!software_ || !texture || std::fmod(degrees, 90.0) == 0)
        return {};
    Uint32 format = 0;
    int tw = 0;
    int th = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (SDL_QueryTexture(texture, &format, nullptr, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND ||
        SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeLinear)
        return {};
    // The renderer draws the box from whole pixels, cut towards zero, and turns only whole pictures cheaply.
    const int w = static_cast<int>(dst.w);
    const int h = static_cast<int>(dst.h);
    if (src.x != 0 || src.y != 0 || src.w != tw || src.h != th || w < 1 || h < 1)
        return {};
    const uintptr_t id = Id(texture);
    const SDL_Point corner{static_cast<int>(dst.x), static_cast<int>(dst.y)};
    auto place = [&](const Turned& t) {
        return Copy{
            &t.pieces, &t.regions, corner, {corner.x + t.box.x, corner.y + t.box.y, t.box.w, t.box.h}};
    };
    for (auto& t : turned_) {
        Source& s = *t->source;
        if (s.id == id && s.w == w && s.h == h && s.pivot.x == pivot.x && s.pivot.y == pivot.y &&
            t->degrees == degrees) {
            t->lastUsed = frame;
            s.lastUsed = frame;
            return place(*t);
        }
    }
    Source* source = FindSource(texture, id, w, h, pivot, frame);
    if (!source || source->outer < 0)
        return {};
    // A copy of the same picture not drawn in this frame takes the new angle: a turning picture keeps one.
    auto spare = std::find_if(turned_.begin(), turned_.end(), [&](const std::unique_ptr<Turned>& t) {
        return t->source == source && t->lastUsed != frame;
    });
    if (spare == turned_.end())
        spare = turned_.insert(turned_.end(), std::make_unique<Turned>());
    Turned& turned = **spare;
    turned.source = source;
    turned.lastUsed = frame;
    if (!Turn(*source, degrees, turned)) {
        turned_.erase(spare);
        return {};
    }
    return place(turned);
}

TurnedCopies::Source* TurnedCopies::FindSource(SDL_Texture* texture, uintptr_t id, int w, int h,
                                               SDL_FPoint pivot, int64_t frame) {
    for (auto& s : sources_) {
        if (s->id == id && s->w == w && s->h == h && s->pivot.x == pivot.x && s->pivot.y == pivot.y) {
            s->lastUsed = frame;
            return s.get();
        }
    }
    auto source = std::make_unique<Source>();
    source->id = id;
    source->w = w;
    source->h = h;
    source->pivot = pivot;
    source->lastUsed = frame;
    source->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (!ReadPixels(texture, w, h, source->pixels.data()))
        return nullptr;
    // The nearest and farthest pixels with alpha, by their squared distances; and the bits of the samples.
    double nearest = INFINITY;
    double farthest = -1;
    source->mixesAlpha.assign((static_cast<size_t>(w) * static_cast<size_t>(h) + 7) / 8, 0);
    std::vector<uint8_t> pair(static_cast<size_t>(w));  // alpha in a pixel or its right neighbour
    std::vector<uint8_t> pairAbove(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        const Uint32* row = source->pixels.data() + static_cast<ptrdiff_t>(y) * w;
        const double dy = y + 0.5 - pivot.y;
        for (int x = 0; x < w; ++x) {
            const bool alpha = (row[x] >> 24) != 0;
            pair[static_cast<size_t>(x)] = alpha || (x + 1 < w && (row[x + 1] >> 24) != 0);
            if (!alpha)
                continue;
            const double dx = x + 0.5 - pivot.x;
            const double d = dx * dx + dy * dy;
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
        for (int x = 0; y > 0 && x < w; ++x) {
            if (pair[static_cast<size_t>(x)] || pairAbove[static_cast<size_t>(x)]) {
                const size_t bit =
                    static_cast<size_t>(y - 1) * static_cast<size_t>(w) + static_cast<size_t>(x);
                source->mixesAlpha[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
            }
        }
        pair.swap(pairAbove);
    }
    source->inner = std::sqrt(nearest);
    source->outer = farthest < 0 ? -1 : std::sqrt(farthest);
    sources_.push_back(std::move(source));
    return sources_.back().get();
}

bool TurnedCopies::ReadPixels(SDL_Texture* texture, int w, int h, Uint32* out) {
    int tw = 0;
    int th = 0;
    int access = SDL_TEXTUREACCESS_STATIC;
    if (SDL_QueryTexture(texture, nullptr, &access, &tw, &th) != 0)
        return false;
    // The software renderer's streaming texture is its pixels in memory, read in place.
    void* pixels = nullptr;
    int pitch = 0;
    if (access == SDL_TEXTUREACCESS_STREAMING && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        const bool ok = CopyOrScale(pixels, pitch, tw, th, w, h, out);
        SDL_UnlockTexture(texture);
        return ok;
    }
    // Any other, copied unblended and unmodulated onto a target the renderer can read.
    std::vector<Uint32> read(static_cast<size_t>(tw) * static_cast<size_t>(th));
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!target)
        return false;
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    bool ok = SDL_SetRenderTarget(renderer_, target) == 0 &&
              SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0 &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(), tw * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_DestroyTexture(target);
    return ok && CopyOrScale(read.data(), tw * 4, tw, th, w, h, out);
}

// The renderer samples, for every pixel of the turned box, the point of the picture it came from, in
// 16.16 fixed point stepped along the row, and mixes the four pixels about it; the outermost row and
// column of the picture are never a sample's top-left pixel. The same sums are done here, but only for
// the pixels whose sample can reach a pixel with alpha; the rest stay transparent black, which blends
// onto the screen as nothing, as the renderer's transparent samples do.
bool TurnedCopies::Turn(const Source& s, double degrees, Turned& turned) {
    double cosine = 0;
    double sine = 0;
    const SDL_Rect box = TurnedBox(s.w, s.h, degrees, s.pivot, cosine, sine);
    const double reach = s.outer + kReach;
    const double hole = s.inner - kReach;
    // Only the square about the pivot that holds the reach, within the box.
    SDL_Rect at{std::max(box.x, static_cast<int>(std::floor(s.pivot.x - reach))),
                std::max(box.y, static_cast<int>(std::floor(s.pivot.y - reach))), 0, 0};
    at.w = std::min(box.x + box.w, static_cast<int>(std::ceil(s.pivot.x + reach)) + 1) - at.x;
    at.h = std::min(box.y + box.h, static_cast<int>(std::ceil(s.pivot.y + reach)) + 1) - at.y;
    if (at.w < 1 || at.h < 1)
        return false;
    // Each row's pixels within the reach, cut to the square, and its hole.
    std::vector<RowSpan> rows(static_cast<size_t>(at.h), RowSpan{0, -1, 0, -1});
    for (int y = at.y; y < at.y + at.h; ++y) {
        const double dy = y + 0.5 - s.pivot.y;
        if (std::abs(dy) > reach)
            continue;
        RowSpan span = Span(s.pivot.x, dy, reach, hole);
        span.first = std::max(span.first, at.x);
        span.last = std::min(span.last, at.x + at.w - 1);
        rows[static_cast<size_t>(y - at.y)] = span;
    }
    std::vector<SDL_Rect> places;
    Bands(rows, at.y, places, turned.regions);
    if (!MakePieces(places, turned.pieces))
        return false;
    turned.degrees = degrees;
    turned.box = at;

    const int icos = static_cast<int>(cosine * 65536.0);
    const int isin = static_cast<int>(sine * 65536.0);
    const int pivotX = static_cast<int>(s.pivot.x * 65536.0);
    const int pivotY = static_cast<int>(s.pivot.y * 65536.0);
    constexpr int kHalf = 1 << 15;
    const double rowStart = box.x + 0.5 - s.pivot.x;
    for (const Piece& piece : turned.pieces) {
        const SDL_Rect& p = piece.place;
        void* locked = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(piece.texture, nullptr, &locked, &pitch) != 0)
            return false;
        for (int y = p.y; y < p.y + p.h; ++y) {
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(locked) +
                                                  static_cast<ptrdiff_t>(y - p.y) * pitch);
            std::memset(out, 0, static_cast<size_t>(p.w) * 4);
            const RowSpan& span = rows[static_cast<size_t>(y - at.y)];
            const int first = std::max(span.first, p.x);
            const int last = std::min(span.last, p.x + p.w - 1);
            if (first > last)
                continue;
            const double dy = y + 0.5 - s.pivot.y;
            // The renderer's sums at the box's first pixel of the row, stepped by whole columns from there.
            const int rowX = static_cast<int>((icos * rowStart - isin * dy) + pivotX - kHalf);
            const int rowY = static_cast<int>((isin * rowStart + icos * dy) + pivotY - kHalf);
            // The row's pixels either side of the hole, each stepped along as the renderer does.
            const int holeFirst = span.holeFirst <= span.holeLast ? span.holeFirst : last + 1;
            const int runs[2][2] = {
                {first, std::min(last, holeFirst - 1)},
                {std::max(first, span.holeFirst <= span.holeLast ? span.holeLast + 1 : last + 1), last}};
            for (const auto& run : runs) {
                int sx = rowX + (run[0] - box.x) * icos;
                int sy = rowY + (run[0] - box.x) * isin;
                for (int x = run[0]; x <= run[1]; ++x, sx += icos, sy += isin) {
                    const int px = sx >> 16;
                    const int py = sy >> 16;
                    if (static_cast<unsigned>(px) >= static_cast<unsigned>(s.w - 1) ||
                        static_cast<unsigned>(py) >= static_cast<unsigned>(s.h - 1))
                        continue;
                    const size_t sample =
                        static_cast<size_t>(py) * static_cast<size_t>(s.w) + static_cast<size_t>(px);
                    if (((s.mixesAlpha[sample / 8] >> (sample % 8)) & 1) == 0)
                        continue;  // between a ring's dashes: nothing with alpha to mix
                    const Uint32* above = s.pixels.data() + sample;
                    const Uint32* below = above + s.w;
                    out[x - p.x] = Mix(above[0], above[1], below[0], below[1], sx & 0xFFFF, sy & 0xFFFF);
                }
            }
        }
        SDL_UnlockTexture(piece.texture);
    }
    return true;
}

bool TurnedCopies::MakePieces(const std::vector<SDL_Rect>& places, std::vector<Piece>& pieces) {
    for (size_t i = places.size(); i < pieces.size(); ++i)
        SDL_DestroyTexture(pieces[i].texture);
    pieces.resize(places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        Piece& piece = pieces[i];
        const SDL_Rect& place = places[i];
        if (piece.texture && (piece.place.w != place.w || piece.place.h != place.h)) {
            SDL_DestroyTexture(piece.texture);
            piece.texture = nullptr;
        }
        piece.place = place;
        if (piece.texture)
            continue;
        piece.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          place.w, place.h);
        if (!piece.texture)
            return false;
        SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
    }
    return true;
}

void TurnedCopies::Evict(int64_t frame) {
    std::erase_if(turned_,
                  [&](const std::unique_ptr<Turned>& t) { return frame - t->lastUsed > kMaxIdleFrames; });
    std::erase_if(sources_,
                  [&](const std::unique_ptr<Source>& s) { return frame - s->lastUsed > kMaxIdleFrames; });
}

}  // namespace engine
