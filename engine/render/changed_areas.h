// Which parts of the screen one frame's picture changes from the last one's, found by comparing the two
// frames' draw lists item by item. A target that keeps its pixels then repaints only those parts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A box of whole pixels, rows counted from the top; x1 and y1 are past its last column and row.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox Union(const PixelBox& o) const;
    PixelBox Intersection(const PixelBox& o) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// One drawn frame as the next one compares it.
class FrameRecord {
  public:
    // The bytes of everything but the items (screen size, background): when they differ, so may every
    // pixel.
    void Start(std::string_view header);
    // The next item in drawing order: its bytes, the pixels it may touch, and whether it must be drawn
    // whole (a scaled picture samples its source differently when cut, a turned one costs a turn per cut).
    void Add(std::string_view bytes, const PixelBox& box, bool whole);
    void Clear();

    size_t size() const { return boxes_.size(); }
    const PixelBox& box(size_t i) const { return boxes_[i]; }
    bool whole(size_t i) const { return whole_[i]; }
    bool valid() const { return valid_; }

  private:
    friend std::vector<PixelBox> ChangedAreas(const FrameRecord& before, const FrameRecord& now,
                                              const PixelBox& screen);
    std::string_view Item(size_t i) const;

    bool valid_ = false;
    std::string header_;
    std::string bytes_;
    std::vector<uint32_t> ends_;  // of each item's bytes
    std::vector<uint64_t> hashes_;
    std::vector<PixelBox> boxes_;
    std::vector<bool> whole_;
};

// The boxes, inside `screen`, outside of which the two frames show the same pixels; none when the
// pictures are the same, the screen alone when the whole picture may differ. At most kMaxAreas boxes,
// which may overlap (painting a pixel twice leaves it the same), and no item `now` must draw whole is
// cut by one.
//
// An item drawn in both frames alike, in the same order among the others alike, changes nothing; every
// other item changes its box, in the frame it is drawn in.
std::vector<PixelBox> ChangedAreas(const FrameRecord& before, const FrameRecord& now, const PixelBox& screen);

inline constexpr size_t kMaxAreas = 8;

}  // namespace engine
