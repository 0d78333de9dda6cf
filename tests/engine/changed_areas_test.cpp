// The parts of the screen a frame repaints: every pixel whose stack of items changed lies in one of them,
// and few unchanged pixels do.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/changed_areas.h"

namespace engine {
namespace {

// Checks the repaint areas computed from two recorded frames. Each test builds lists of items in
// drawing order, records the old and the new list, and compares the boxes that come back with what
// really changed. The fixed cases bound the answer from both sides, by boxes that must be covered
// and by a limit on pixels painted. The random tests replay long runs of small changes against a
// model that knows the right content of each pixel. The last test also shifts the old picture
// before it repaints.
constexpr PixelBox kScreen{0, 0, 720, 1280};
// Has the 80 x 90 size of a board cell, so the limits below can count a piece here as one more
// cell.
constexpr PixelBox kMoved{300, 500, 380, 590};

struct Item {
    std::string bytes;  // what is drawn
    PixelBox box;
    // If set, an area may leave the item alone or hold all of its visible part, but never cut
    // through it.
    bool whole = false;
};

// The vector's order becomes the drawing order. The header takes part in the comparison too: two
// records with different headers are repainted whole.
FrameRecord Record(const std::vector<Item>& items, std::string_view header = "view") {
    FrameRecord record;
    record.Start(header);
    for (const Item& item : items)
        record.Add(item.bytes, item.box, item.whole);
    return record;
}

// The union equals the area only when the box adds nothing to it. One area must hold the whole
// box: {0,0,10,10} and {10,0,20,10} together do not cover {5,0,15,10} here.
bool Covers(const std::vector<PixelBox>& areas, const PixelBox& box) {
    for (const PixelBox& area : areas)
        if (area.Union(box) == area)
            return true;
    return false;
}

// Pixels shared by two areas count twice, so the limits also catch areas that overlap needlessly.
int64_t Painted(const std::vector<PixelBox>& areas) {
    int64_t pixels = 0;
    for (const PixelBox& area : areas)
        pixels += area.area();
    return pixels;
}

// A board of 7 x 9 cells with a number on each, a top bar and a banner: the game screen's shape.
std::vector<Item> Board() {
    // The cases below pick items by index. The board is 0, the cell at (column, row) is 1 + 2 *
    // (column * 9 + row), and its number follows it. Cell 0,4 is therefore 9, with its number at
    // 10.
    std::vector<Item> items{{"board", {30, 200, 580, 1000}}};
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 9; ++row) {
            // Cells are 80 x 90 but stand only 76 and 86 apart, so neighbours overlap by 4 pixels
            // and their drawing order matters. Cell 0,0 ends at y 300 while cell 0,1 starts at
            // 296.
            PixelBox cell{40 + column * 76, 210 + row * 86, 40 + column * 76 + 80, 210 + row * 86 + 90};
            items.push_back({"cell " + std::to_string(column) + "," + std::to_string(row), cell});
            // Numbers repeat over the board: cells 0,1 and 1,0 both get "number 1", so equal bytes
            // occur in different boxes.
            items.push_back({"number " + std::to_string((column + row) % 9), cell});
        }
    // The score and the banner stay last, because a case below reaches them from the end of the
    // list.
    items.push_back({"score 120", {200, 10, 520, 80}});
    items.push_back({"banner frame 1", {0, 1200, 720, 1280}});
    return items;
}

// A few random changes to a list of items: one replaced, one new, one gone (down to `fewest`), two swapped
// or, with `twins`, one doubled.
template <class T, class Pick, class Make>
void Shuffle(std::vector<T>& items, int changes, size_t fewest, bool twins, Pick& pick, Make& make) {
    for (; changes > 0; --changes) {
        // The list must not be empty here, since pick takes a remainder by its size. The check
        // against `fewest` in the removal keeps it so.
        size_t i = static_cast<size_t>(pick(static_cast<int>(items.size())));
        // Without twins pick gives 0 to 3, so the default branch is never reached.
        switch (pick(twins ? 5 : 4)) {
            case 0:
                items[i] = make();
                break;
            case 1:
                items.insert(items.begin() + static_cast<ptrdiff_t>(i), make());
                break;
            case 2:
                if (items.size() > fewest)
                    items.erase(items.begin() + static_cast<ptrdiff_t>(i));
                break;
            case 3:
                // The second index may equal the first, and then this change does nothing.
                std::swap(items[i], items[static_cast<size_t>(pick(static_cast<int>(items.size())))]);
                break;
            default:
                // The inserted value lives in the same vector. The standard makes this copying
                // insert work even when the elements shift or move to new storage.
                items.insert(items.begin() + static_cast<ptrdiff_t>(i), items[i]);  // a twin
        }
    }
}

TEST(ChangedAreas, RepaintWhatChangedAndLittleElse) {
    struct Case {
        const char* what;
        // Gets its own copy of the board. The lambdas capture nothing, which lets them convert to
        // this plain function pointer.
        void (*change)(std::vector<Item>&);
        std::vector<PixelBox> mustCover;
        // Swapped cells show how tight this is: two areas of 80 x 90 would paint 14400 pixels,
        // over the 80 * 176 = 14080 allowed, so one area from y 210 to 386 must hold both.
        int64_t atMost;  // pixels painted
    };
    const Case cases[] = {
        {"nothing", [](std::vector<Item>&) {}, {}, 0},
        {"a number changes",
         [](std::vector<Item>& items) { items[2].bytes = "number 8"; },
         {{40, 210, 120, 300}},
         80 * 90},
        {"a cell moves",
         [](std::vector<Item>& items) {
             // Only the cell moves and its number stays, so both the place it left and the place
             // it reached need paint.
             items[1].box = {300, 500, 380, 590};
         },
         {{40, 210, 120, 300}, kMoved},
         2 * 80 * 90},
        // The items drawn after it keep their places among themselves: they are not repainted.
        {"a piece is put in early in the list",
         [](std::vector<Item>& items) {
             // Index 1 lies above the board and below the cells. Every later item shifts by one
             // index, so comparing the lists index by index would repaint nearly everything.
             items.insert(items.begin() + 1, Item{"landing shadow", kMoved});
         },
         {kMoved},
         80 * 90},
        {"a cell is taken out",
         [](std::vector<Item>& items) { items.erase(items.begin() + 9, items.begin() + 11); },
         {{40, 554, 120, 644}},
         80 * 90},
        {"two overlapping cells swap places in the drawing order",
         [](std::vector<Item>& items) { std::swap(items[1], items[3]); },
         {{40, 210, 120, 300}, {40, 296, 120, 386}},
         80 * 176},
        {"the score and the banner both change",
         [](std::vector<Item>& items) {
             // The two changes must stay separate areas. A single box around both would be 720 x
             // 1270 = 914400 pixels, against a limit of 80000.
             items[items.size() - 2].bytes = "score 121";
             items.back().bytes = "banner frame 2";
         },
         {{200, 10, 520, 80}, {0, 1200, 720, 1280}},
         320 * 70 + 720 * 80},
        {"something off the screen moves",
         [](std::vector<Item>& items) {
             // The box ends at -20 on both axes, so it touches no pixel of the screen and nothing
             // may be painted.
             items.push_back({"coin", {-100, -100, -20, -20}});
         },
         {},
         0},
        {"the whole board changes colour",
         [](std::vector<Item>& items) {
             for (Item& item : items)
                 item.bytes += " at night";
         },
         {{30, 200, 580, 1000}, {200, 10, 520, 80}, {0, 1200, 720, 1280}},
         kScreen.area()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Item> before = Board();
        std::vector<Item> now = before;
        c.change(now);
        std::vector<PixelBox> areas = ChangedAreas(Record(before), Record(now), kScreen);
        // This and the limit below need each other: the whole screen would pass here, and an empty
        // answer would pass the limit.
        for (const PixelBox& box : c.mustCover)
            EXPECT_TRUE(Covers(areas, box)) << box.x0 << "," << box.y0;
        EXPECT_LE(Painted(areas), c.atMost);
        EXPECT_LE(areas.size(), kMaxAreas);
    }
}

TEST(ChangedAreas, OfEqualItemsOnlyTheOneThatWentIsRepainted) {
    std::vector<Item> before{
        {"star", {0, 0, 10, 10}}, {"star", {0, 0, 10, 10}}, {"ring", {100, 100, 150, 150}}};
    // One star of the equal pair stays. Asking only whether each old item still occurs somewhere
    // would find no change, yet the stack at those pixels went from two stars to one.
    std::vector<Item> now{before[0], before[2]};
    std::vector<PixelBox> areas = ChangedAreas(Record(before), Record(now), kScreen);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (PixelBox{0, 0, 10, 10}));
}

TEST(ChangedAreas, AFrameThatCannotBeComparedIsRepaintedWhole) {
    std::vector<Item> items = Board();
    // A record that was never started stands for having no earlier frame.
    EXPECT_EQ(ChangedAreas(FrameRecord{}, Record(items), kScreen), std::vector{kScreen}) << "the first frame";
    // The items are the same in both records, so only the header can cause the full repaint.
    EXPECT_EQ(ChangedAreas(Record(items, "day"), Record(items, "night"), kScreen), std::vector{kScreen})
        << "another background";
}

TEST(ChangedAreas, AScaledItemIsNeverCutByAnArea) {
    // The piece grows over the board: a change under one corner of it repaints all of it.
    std::vector<Item> before = Board();
    // Added last, so it is drawn over the cells.
    before.push_back({"piece at 1.3", {100, 400, 400, 700}, true});
    std::vector<Item> now = before;
    now[1].bytes = "cell lit";  // under nothing scaled
    // Index 30 is the number of cell 1,5, at {116, 640, 196, 730}. It reaches under the piece's
    // lower left part and 30 pixels below it, so the area has to grow to take in the whole piece.
    now[30].bytes = "cell lit";
    std::vector<PixelBox> areas = ChangedAreas(Record(before), Record(now), kScreen);
    for (const PixelBox& area : areas) {
        if (area.Overlaps(now.back().box)) {
            EXPECT_EQ(area.Union(now.back().box), area) << "the piece is cut";
        }
    }
    // The loop above would also pass if no area touched the piece at all.
    EXPECT_TRUE(Covers(areas, now.back().box));
}

// Against a model of the picture: at every pixel, the items covering it in drawing order. Wherever that
// stack differs between two frames, some area must hold the pixel; no scaled item is cut.
TEST(ChangedAreas, EveryPixelWhoseStackChangedIsRepainted) {
    // Small enough to compare every pixel in each of the 400 frames.
    constexpr PixelBox kSmall{0, 0, 96, 64};
    // The fixed seed, with a plain remainder in place of a library distribution, repeats the same
    // numbers on each run.
    std::mt19937 random(11);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto randomItem = [&] {
        // Corners run from -10 to 99 across and -10 to 69 down, so some items lie partly or wholly
        // off the screen.
        int x = pick(110) - 10;
        int y = pick(80) - 10;
        return Item{
            "item " + std::to_string(pick(6)), {x, y, x + 1 + pick(30), y + 1 + pick(30)}, pick(5) == 0};
    };
    // Lists the items over a pixel from bottom to top, so a changed order gives a different string
    // just as a changed item does.
    auto stack = [](const std::vector<Item>& items, int x, int y) {
        std::string s;
        for (const Item& item : items)
            if (item.box.Overlaps({x, y, x + 1, y + 1}))
                s += item.bytes + (item.whole ? "*" : "") + "|";
        return s;
    };
    std::vector<Item> now;
    for (int i = 0; i < 40; ++i)
        now.push_back(randomItem());
    for (int frame = 0; frame < 400; ++frame) {
        std::vector<Item> before = now;
        // Up to five changes, and sometimes none, are made to the last frame's list, so the lists
        // drift on from frame to frame.
        Shuffle(now, pick(6), 5, true, pick, randomItem);
        std::vector<PixelBox> areas = ChangedAreas(Record(before), Record(now), kSmall);
        ASSERT_LE(areas.size(), kMaxAreas) << "frame " << frame;
        for (int y = 0; y < kSmall.y1; ++y) {
            for (int x = 0; x < kSmall.x1; ++x) {
                if (stack(before, x, y) != stack(now, x, y)) {
                    ASSERT_TRUE(Covers(areas, {x, y, x + 1, y + 1}))
                        << "frame " << frame << " pixel " << x << "," << y;
                }
            }
        }
        for (const Item& item : now) {
            // Clipped first, because an area need only hold the part of a scaled item that is on
            // the screen.
            PixelBox on = item.box.Intersection(kSmall);
            for (const PixelBox& area : areas) {
                if (item.whole && on.Overlaps(area)) {
                    ASSERT_EQ(area.Union(on), area) << "frame " << frame << ": a scaled item is cut";
                }
            }
        }
    }
}

// A picture moved by whole pixels and then repainted in the areas left, against a model of it: at every
// pixel, the items covering it in drawing order, each with where in its own picture the pixel falls. Many
// frames of most items shaking together (some partly off the screen, some scaled, some drawn at no whole
// pixel) while others stay, change, go, come or swap: after the move and the repaint, every pixel must be
// the new frame's, and no scaled item is cut.
TEST(MovedAreas, TheMovedPictureAndItsRepaintedAreasAreTheNewFrame) {
    struct Thing {
        int look;
        int x, y, w, h;
        bool whole;
        bool onPixels;
        bool stays;
        PixelBox box() const { return {x, y, x + w, y + h}; }
        // Leaves the position out, so a thing that only moved keeps the same bytes and the same
        // hash.
        std::string bytes() const {
            return std::to_string(look) + (whole ? "*" : "") + std::to_string(w) + "x" + std::to_string(h);
        }
    };
    std::mt19937 random(5);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto randomThing = [&] {
        return Thing{pick(12),       pick(800) - 40, pick(1360) - 40, 20 + pick(180),
                     20 + pick(180), pick(8) == 0,   pick(10) != 0,   pick(10) == 0};
    };
    auto record = [](const std::vector<Thing>& things) {
        FrameRecord r;
        r.Start("view");
        for (const Thing& t : things) {
            // The hash names the look without its place, and the place goes in separately. The
            // bytes given to Add do include the position, so there a moved thing differs from its
            // old self.
            Placing placing{std::hash<std::string>{}(t.bytes()), t.x, t.y, t.onPixels};
            r.Add(t.bytes() + "@" + std::to_string(t.x) + "," + std::to_string(t.y), t.box(), t.whole,
                  placing);
        }
        return r;
    };
    const int width = kScreen.x1;
    auto picture = [&](const std::vector<Thing>& things) {
        std::vector<uint64_t> pixels(static_cast<size_t>(width * kScreen.y1), 1);
        for (const Thing& t : things) {
            uint64_t look = std::hash<std::string>{}(t.bytes());
            PixelBox on = t.box().Intersection(kScreen);
            for (int y = on.y0; y < on.y1; ++y)
                for (int x = on.x0; x < on.x1; ++x) {
                    uint64_t& p = pixels[static_cast<size_t>(y * width + x)];
                    // Multiplying before adding makes the drawing order count. The offset inside
                    // the thing is mixed in, so a thing shifted by one pixel gives other values.
                    // Things are under 200 pixels high, so 4099 per column keeps offsets apart:
                    // (1,0) gives 4099 and (0,199) gives 199.
                    p = p * 1000003 + (look ^ static_cast<uint64_t>((x - t.x) * 4099 + (y - t.y)));
                }
        }
        return pixels;
    };
    // Holds the places before any shake. Each frame starts from it again, so shakes do not add up:
    // a shake of 3 followed by one of -2 moves things by -5 between the two frames.
    std::vector<Thing> standing;
    for (int i = 0; i < 60; ++i)
        standing.push_back(randomThing());
    std::vector<Thing> now = standing;
    int movesTaken = 0;
    for (int frame = 0; frame < 150; ++frame) {
        std::vector<Thing> before = now;
        Shuffle(standing, pick(3), 8, false, pick, randomThing);
        int dx = pick(17) - 8;
        int dy = pick(17) - 8;
        now = standing;
        for (Thing& t : now) {
            if (!t.stays) {
                t.x += dx;
                t.y += dy;
            }
        }
        std::optional<MovedPicture> moved = MovedAreas(record(before), record(now), kScreen);
        // No answer means no move was offered for this pair of frames. The count at the end keeps
        // the test from passing by skipping nearly all of them.
        if (!moved)
            continue;
        ++movesTaken;
        ASSERT_LE(moved->areas.size(), kMaxAreas) << "frame " << frame;
        std::vector<uint64_t> last = picture(before);
        // A separate copy, so the move reads old pixels even where its source and target overlap.
        std::vector<uint64_t> shown = last;
        // The source box shifted to its target and clipped. A full-screen source with dx 5 and dy
        // 0 lands on {5, 0, 720, 1280}, and columns 0 to 4 keep their old pixels until an area
        // repaints them.
        const PixelBox to = PixelBox{moved->from.x0 + moved->dx, moved->from.y0 + moved->dy,
                                     moved->from.x1 + moved->dx, moved->from.y1 + moved->dy}
                                .Intersection(kScreen);
        for (int y = to.y0; y < to.y1; ++y)
            for (int x = to.x0; x < to.x1; ++x)
                shown[static_cast<size_t>(y * width + x)] =
                    last[static_cast<size_t>((y - moved->dy) * width + x - moved->dx)];
        std::vector<uint64_t> wanted = picture(now);
        // Runs after the move, which would otherwise overwrite the repainted pixels.
        for (const PixelBox& area : moved->areas)
            for (int y = area.y0; y < area.y1; ++y)
                for (int x = area.x0; x < area.x1; ++x)
                    shown[static_cast<size_t>(y * width + x)] = wanted[static_cast<size_t>(y * width + x)];
        // Pixels neither moved nor repainted are compared too: leaving them out is right only if
        // they already match.
        for (size_t i = 0; i < wanted.size(); ++i) {
            ASSERT_EQ(shown[i], wanted[i])
                << "frame " << frame << " pixel " << i % static_cast<size_t>(width) << ","
                << i / static_cast<size_t>(width) << " moved " << moved->dx << "," << moved->dy;
        }
        for (const Thing& t : now) {
            PixelBox on = t.box().Intersection(kScreen);
            for (const PixelBox& area : moved->areas)
                if (t.whole && on.Overlaps(area)) {
                    ASSERT_EQ(area.Union(on), area) << "frame " << frame << ": a scaled item is cut";
                }
        }
    }
    EXPECT_GT(movesTaken, 30);
}

}  // namespace
}  // namespace engine
