#include "engine/render/changed_areas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

namespace engine {
namespace {

// What joining two boxes into one costs: the pixels their union adds to painting both. Below zero when
// they overlap so much that painting the overlap twice costs more.
int64_t JoinCost(const PixelBox& p, const PixelBox& q) {
    return p.Union(q).area() - p.area() - q.area();
}

// Each area drawn costs every item in it a call of its own: two boxes whose union adds fewer pixels than
// this are one area.
constexpr int64_t kFreePixels = 64 * 64;

// Joins every pair that costs at most kFreePixels, until none does.
void JoinCheapOnes(std::vector<PixelBox>& areas) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < areas.size(); ++i) {
            for (size_t j = i + 1; j < areas.size();) {
                if (JoinCost(areas[i], areas[j]) > kFreePixels) {
                    ++j;
                    continue;
                }
                areas[i] = areas[i].Union(areas[j]);
                areas[j] = areas.back();
                areas.pop_back();
                joined = true;
            }
        }
    }
}

// Grows every box over the whole of each item it cuts that must be drawn whole; answers whether any grew.
bool TakeInWholeItems(std::vector<PixelBox>& areas, const std::vector<PixelBox>& wholes) {
    bool grew = false;
    for (PixelBox& area : areas) {
        for (const PixelBox& item : wholes) {
            if (item.Overlaps(area) && area.Union(item) != area) {
                area = area.Union(item);
                grew = true;
            }
        }
    }
    return grew;
}

// Many boxes: neighbours in reading order are joined two by two, which keeps the search for the
// cheapest pair below short.
void HalveByNeighbours(std::vector<PixelBox>& areas) {
    std::sort(areas.begin(), areas.end(),
              [](const PixelBox& p, const PixelBox& q) { return p.y0 != q.y0 ? p.y0 < q.y0 : p.x0 < q.x0; });
    size_t kept = 0;
    for (size_t i = 0; i < areas.size(); i += 2)
        areas[kept++] = i + 1 < areas.size() ? areas[i].Union(areas[i + 1]) : areas[i];
    areas.resize(kept);
}

// Joins the two boxes whose union adds the fewest pixels.
void JoinCheapestPair(std::vector<PixelBox>& areas) {
    size_t bestI = 0;
    size_t bestJ = 1;
    int64_t bestCost = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < areas.size(); ++i) {
        for (size_t j = i + 1; j < areas.size(); ++j) {
            int64_t cost = JoinCost(areas[i], areas[j]);
            if (cost < bestCost) {
                bestCost = cost;
                bestI = i;
                bestJ = j;
            }
        }
    }
    areas[bestI] = areas[bestI].Union(areas[bestJ]);
    areas.erase(areas.begin() + static_cast<ptrdiff_t>(bestJ));
}

constexpr size_t kManyAreas = 4 * kMaxAreas;

// The positions of a longest run of values that rise from left to right, skipping the negative ones.
std::vector<size_t> LongestRisingRun(const std::vector<int>& values) {
    std::vector<size_t> tails;  // tails[k]: the position ending the best run of length k + 1 found so far
    std::vector<size_t> previous(values.size(), SIZE_MAX);
    for (size_t j = 0; j < values.size(); ++j) {
        if (values[j] < 0)
            continue;
        auto at = std::lower_bound(tails.begin(), tails.end(), values[j],
                                   [&](size_t t, int v) { return values[t] < v; });
        if (at != tails.begin())
            previous[j] = *(at - 1);
        if (at == tails.end())
            tails.push_back(j);
        else
            *at = j;
    }
    std::vector<size_t> run;
    for (size_t j = tails.empty() ? SIZE_MAX : tails.back(); j != SIZE_MAX; j = previous[j])
        run.push_back(j);
    std::reverse(run.begin(), run.end());
    return run;
}

}  // namespace

PixelBox PixelBox::Union(const PixelBox& o) const {
    if (empty())
        return o;
    if (o.empty())
        return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Intersection(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelBox{} : r;
}

void FrameRecord::Start(std::string_view header) {
    Clear();
    header_.assign(header);
    valid_ = true;
}

void FrameRecord::Add(std::string_view bytes, const PixelBox& box, bool whole, const Placing& placing) {
    hashes_.push_back(std::hash<std::string_view>{}(bytes));
    bytes_.append(bytes);
    ends_.push_back(static_cast<uint32_t>(bytes_.size()));
    boxes_.push_back(box);
    whole_.push_back(whole);
    placings_.push_back(placing);
}

void FrameRecord::Clear() {
    valid_ = false;
    header_.clear();
    bytes_.clear();
    ends_.clear();
    hashes_.clear();
    boxes_.clear();
    whole_.clear();
    placings_.clear();
}

std::string_view FrameRecord::Item(size_t i) const {
    uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_).substr(begin, ends_[i] - begin);
}

namespace {

// Which items of two comparable frames stayed as they were: each item of `now` is paired with an equal
// one drawn last time, the k-th of equal ones with the k-th; the pairs that keep their drawing order, as
// many as can, are what did not change.
struct Pairing {
    std::vector<bool> keptBefore;
    std::vector<bool> keptNow;

    Pairing(const FrameRecord& before, const FrameRecord& now)
        : keptBefore(before.size(), false), keptNow(now.size(), false) {
        const size_t n0 = before.size();
        const size_t n1 = now.size();
        std::vector<std::pair<uint64_t, uint32_t>> byHash;
        byHash.reserve(n0);
        for (size_t i = 0; i < n0; ++i)
            byHash.emplace_back(before.hash(i), static_cast<uint32_t>(i));
        std::sort(byHash.begin(), byHash.end());
        std::vector<bool> taken(n0, false);
        std::vector<int> partner(n1, -1);
        for (size_t j = 0; j < n1; ++j) {
            auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair{now.hash(j), uint32_t{0}});
            for (; it != byHash.end() && it->first == now.hash(j); ++it) {
                size_t i = it->second;
                if (!taken[i] && before.box(i) == now.box(j) && before.whole(i) == now.whole(j) &&
                    before.Item(i) == now.Item(j)) {
                    taken[i] = true;
                    partner[j] = static_cast<int>(i);
                    break;
                }
            }
        }
        for (size_t j : LongestRisingRun(partner)) {
            keptNow[j] = true;
            keptBefore[static_cast<size_t>(partner[j])] = true;
        }
    }

    // Of the items that did not stay, those that look alike and lie `d` pixels on from one another, the
    // k-th of a look with the k-th, for the `d` that moves the most pixels; pairs that keep their drawing
    // order, as many as can. One that was not wholly on the screen is not among them: the last picture
    // lacks some of its pixels. Answers the pixels they cover and fills movedBefore/movedNow.
    int64_t MoveTogether(const FrameRecord& before, const FrameRecord& now, const PixelBox& screen, int& dx,
                         int& dy) {
        const size_t n0 = before.size();
        const size_t n1 = now.size();
        std::vector<std::pair<uint64_t, uint32_t>> byLook;
        for (size_t i = 0; i < n0; ++i)
            if (!keptBefore[i] && before.placing(i).onPixels && screen.Union(before.box(i)) == screen)
                byLook.emplace_back(before.placing(i).look, static_cast<uint32_t>(i));
        std::sort(byLook.begin(), byLook.end());
        std::vector<int> partner(n1, -1);
        std::vector<std::pair<std::pair<int, int>, int64_t>> moves;  // each move and the pixels it moves
        std::vector<bool> taken(n0, false);
        for (size_t j = 0; j < n1; ++j) {
            const Placing& p = now.placing(j);
            if (keptNow[j] || !p.onPixels)
                continue;
            auto it = std::lower_bound(byLook.begin(), byLook.end(), std::pair{p.look, uint32_t{0}});
            for (; it != byLook.end() && it->first == p.look; ++it) {
                size_t i = it->second;
                if (taken[i])
                    continue;
                const Placing& q = before.placing(i);
                int mx = p.x - q.x;
                int my = p.y - q.y;
                const PixelBox& b = before.box(i);
                if ((mx == 0 && my == 0) || before.whole(i) != now.whole(j) ||
                    now.box(j) != PixelBox{b.x0 + mx, b.y0 + my, b.x1 + mx, b.y1 + my})
                    continue;
                taken[i] = true;
                partner[j] = static_cast<int>(i);
                auto found = std::find_if(moves.begin(), moves.end(), [&](const auto& m) {
                    return m.first == std::pair{mx, my};
                });
                if (found == moves.end())
                    moves.push_back({{mx, my}, now.box(j).area()});
                else
                    found->second += now.box(j).area();
                break;
            }
        }
        if (moves.empty())
            return 0;
        auto best = std::max_element(moves.begin(), moves.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        dx = best->first.first;
        dy = best->first.second;
        for (size_t j = 0; j < n1; ++j) {
            if (partner[j] < 0)
                continue;
            const Placing& p = now.placing(j);
            const Placing& q = before.placing(static_cast<size_t>(partner[j]));
            if (p.x - q.x != dx || p.y - q.y != dy)
                partner[j] = -1;
        }
        movedBefore.assign(n0, false);
        movedNow.assign(n1, false);
        int64_t pixels = 0;
        for (size_t j : LongestRisingRun(partner)) {
            movedNow[j] = true;
            movedBefore[static_cast<size_t>(partner[j])] = true;
            pixels += now.box(j).area();
        }
        return pixels;
    }
    std::vector<bool> movedBefore;
    std::vector<bool> movedNow;
};

// Joins the marked boxes into at most kMaxAreas areas, none cutting an item `now` must draw whole; the
// screen alone when they cover most of it.
std::vector<PixelBox> Settle(std::vector<PixelBox> areas, const FrameRecord& now, const PixelBox& screen) {
    std::vector<PixelBox> wholes;
    for (size_t i = 0; i < now.size(); ++i) {
        PixelBox on = now.box(i).Intersection(screen);
        if (now.whole(i) && !on.empty())
            wholes.push_back(on);
    }
    for (;;) {
        JoinCheapOnes(areas);
        if (TakeInWholeItems(areas, wholes))
            continue;
        if (areas.size() > kManyAreas)
            HalveByNeighbours(areas);
        else if (areas.size() > kMaxAreas)
            JoinCheapestPair(areas);
        else
            break;
    }
    int64_t covered = 0;  // pixels of an overlap counted twice, as they are painted
    for (const PixelBox& area : areas)
        covered += area.area();
    // Most of the screen: one repaint of all of it costs less than cutting every item.
    if (covered * 4 >= screen.area() * 3)
        return {screen};
    return areas;
}

int64_t Painted(const std::vector<PixelBox>& areas) {
    int64_t pixels = 0;
    for (const PixelBox& area : areas)
        pixels += area.area();
    return pixels;
}

// The areas of what did not stay, of two comparable frames.
std::vector<PixelBox> Unkept(const Pairing& pairing, const FrameRecord& before, const FrameRecord& now,
                             const PixelBox& screen) {
    std::vector<PixelBox> areas;
    auto mark = [&](const PixelBox& box) {
        PixelBox on = box.Intersection(screen);
        if (!on.empty())
            areas.push_back(on);
    };
    for (size_t i = 0; i < before.size(); ++i)
        if (!pairing.keptBefore[i])
            mark(before.box(i));
    for (size_t j = 0; j < now.size(); ++j)
        if (!pairing.keptNow[j])
            mark(now.box(j));
    return Settle(std::move(areas), now, screen);
}

}  // namespace

std::vector<PixelBox> ChangedAreas(const FrameRecord& before, const FrameRecord& now,
                                   const PixelBox& screen) {
    if (!before.valid() || !now.valid() || before.header() != now.header())
        return {screen};
    return Unkept(Pairing(before, now), before, now, screen);
}

std::optional<MovedPicture> MovedAreas(const FrameRecord& before, const FrameRecord& now,
                                       const PixelBox& screen) {
    if (!before.valid() || !now.valid() || before.header() != now.header())
        return std::nullopt;
    Pairing pairing(before, now);
    int dx = 0;
    int dy = 0;
    // A move of less than a fifth of the screen's pixels is not worth the copy.
    if (pairing.MoveTogether(before, now, screen, dx, dy) * 5 < screen.area())
        return std::nullopt;
    auto moved = [&](const PixelBox& b) { return PixelBox{b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy}; };
    MovedPicture picture;
    picture.dx = dx;
    picture.dy = dy;
    for (size_t i = 0; i < before.size(); ++i)
        if (pairing.movedBefore[i])
            picture.from = picture.from.Union(before.box(i).Intersection(screen));
    const PixelBox to = moved(picture.from).Intersection(screen);
    std::vector<PixelBox> areas;
    auto mark = [&](const PixelBox& box) {
        PixelBox on = box.Intersection(screen);
        if (!on.empty())
            areas.push_back(on);
    };
    // Whatever did not move with the picture: where it is now, where it was, and where the copy carried
    // what was there.
    for (size_t i = 0; i < before.size(); ++i) {
        if (pairing.movedBefore[i])
            continue;
        if (!pairing.keptBefore[i])
            mark(before.box(i));
        mark(moved(before.box(i)).Intersection(to));
    }
    for (size_t j = 0; j < now.size(); ++j) {
        if (pairing.movedNow[j])
            continue;
        if (!pairing.keptNow[j])
            mark(now.box(j));
        else
            mark(now.box(j).Intersection(to));
    }
    // What the moved picture left: the bands of `from` it no longer covers.
    const PixelBox& f = picture.from;
    if (dx > 0)
        mark({f.x0, f.y0, std::min(f.x1, f.x0 + dx), f.y1});
    if (dx < 0)
        mark({std::max(f.x0, f.x1 + dx), f.y0, f.x1, f.y1});
    if (dy > 0)
        mark({f.x0, f.y0, f.x1, std::min(f.y1, f.y0 + dy)});
    if (dy < 0)
        mark({f.x0, std::max(f.y0, f.y1 + dy), f.x1, f.y1});
    picture.areas = Settle(std::move(areas), now, screen);
    // The copy costs about a quarter of painting its pixels again.
    if (Painted(picture.areas) + to.area() / 4 >= Painted(Unkept(pairing, before, now, screen)))
        return std::nullopt;
    return picture;
}

}  // namespace engine
