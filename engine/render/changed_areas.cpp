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

void FrameRecord::Add(std::string_view bytes, const PixelBox& box, bool whole) {
    hashes_.push_back(std::hash<std::string_view>{}(bytes));
    bytes_.append(bytes);
    ends_.push_back(static_cast<uint32_t>(bytes_.size()));
    boxes_.push_back(box);
    whole_.push_back(whole);
}

void FrameRecord::Clear() {
    valid_ = false;
    header_.clear();
    bytes_.clear();
    ends_.clear();
    hashes_.clear();
    boxes_.clear();
    whole_.clear();
}

std::string_view FrameRecord::Item(size_t i) const {
    uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_).substr(begin, ends_[i] - begin);
}

std::vector<PixelBox> ChangedAreas(const FrameRecord& before, const FrameRecord& now,
                                   const PixelBox& screen) {
    if (!before.valid() || !now.valid() || before.header_ != now.header_)
        return {screen};
    const size_t n0 = before.size();
    const size_t n1 = now.size();
    // Each item of `now` is paired with an equal one drawn last time, the k-th of equal ones with the
    // k-th; the pairs that keep their drawing order, as many as can, are what did not change.
    std::vector<std::pair<uint64_t, uint32_t>> byHash;
    byHash.reserve(n0);
    for (size_t i = 0; i < n0; ++i)
        byHash.emplace_back(before.hashes_[i], static_cast<uint32_t>(i));
    std::sort(byHash.begin(), byHash.end());
    std::vector<bool> taken(n0, false);
    std::vector<int> partner(n1, -1);
    for (size_t j = 0; j < n1; ++j) {
        auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair{now.hashes_[j], uint32_t{0}});
        for (; it != byHash.end() && it->first == now.hashes_[j]; ++it) {
            size_t i = it->second;
            if (!taken[i] && before.box(i) == now.box(j) && before.whole(i) == now.whole(j) &&
                before.Item(i) == now.Item(j)) {
                taken[i] = true;
                partner[j] = static_cast<int>(i);
                break;
            }
        }
    }
    std::vector<bool> keptBefore(n0, false);
    std::vector<bool> keptNow(n1, false);
    for (size_t j : LongestRisingRun(partner)) {
        keptNow[j] = true;
        keptBefore[static_cast<size_t>(partner[j])] = true;
    }

    std::vector<PixelBox> areas;
    auto mark = [&](const PixelBox& box) {
        PixelBox on = box.Intersection(screen);
        if (!on.empty())
            areas.push_back(on);
    };
    for (size_t i = 0; i < n0; ++i)
        if (!keptBefore[i])
            mark(before.box(i));
    for (size_t j = 0; j < n1; ++j)
        if (!keptNow[j])
            mark(now.box(j));

    std::vector<PixelBox> wholes;
    for (size_t i = 0; i < n1; ++i) {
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

}  // namespace engine
