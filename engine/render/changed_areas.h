// Which parts of the screen one frame's picture changes from the last one's, found by comparing the two
// frames' draw lists item by item. A target that keeps its pixels then repaints only those parts.
#pragma once

#include <cstdint>
#include <optional>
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

// What an item shows wherever it is drawn, and the whole pixel its picture starts at: two items of two
// frames that look alike, one drawn `d` pixels from the other, put the same pixels `d` apart.
struct Placing {
    uint64_t look = 0;
    int x = 0;
    int y = 0;
    bool onPixels = false;  // drawn from a whole pixel; otherwise it cannot be moved as pixels
};

// One drawn frame as the next one compares it.
class FrameRecord {
  public:
    // The bytes of everything but the items (screen size, background): when they differ, so may every
    // pixel.
    void Start(std::string_view header);
    // The next item in drawing order: its bytes, the pixels it may touch, and whether it must be drawn
    // whole (a scaled picture samples its source differently when cut, a turned one costs a turn per cut).
    void Add(std::string_view bytes, const PixelBox& box, bool whole, const Placing& placing = {});
    void Clear();

    size_t size() const { return boxes_.size(); }
    const PixelBox& box(size_t i) const { return boxes_[i]; }
    bool whole(size_t i) const { return whole_[i]; }
    const Placing& placing(size_t i) const { return placings_[i]; }
    uint64_t hash(size_t i) const { return hashes_[i]; }
    std::string_view Item(size_t i) const;
    const std::string& header() const { return header_; }
    bool valid() const { return valid_; }

  private:
    bool valid_ = false;
    std::string header_;
    std::string bytes_;
    std::vector<uint32_t> ends_;  // of each item's bytes
    std::vector<uint64_t> hashes_;
    std::vector<PixelBox> boxes_;
    std::vector<bool> whole_;
    std::vector<Placing> placings_;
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

// A picture moved whole: the last frame's pixels of `from` copied `dx`, `dy` pixels on (clipped to the
// screen), after which only `areas` are repainted.
struct MovedPicture {
    PixelBox from;
    int dx = 0;
    int dy = 0;
    std::vector<PixelBox> areas;
};

// When most of what changed is items that moved by one and the same whole number of pixels (the world
// under a shaking camera, a scrolled list), the last picture moved by that much, and the areas still to
// repaint after it: the boxes of what did not move with it, where they meet the moved picture, the edges
// it left and everything else that changed. Nothing when no such move pays.
std::optional<MovedPicture> MovedAreas(const FrameRecord& before, const FrameRecord& now,
                                       const PixelBox& screen);

}  // namespace engine
