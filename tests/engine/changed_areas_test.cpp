// The parts of the screen a frame repaints: every pixel whose stack of items changed lies in one of them,
// and few unchanged pixels do.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/changed_areas.h"

namespace engine {
namespace {

// Checks ChangedAreas, which compares the records of two frames and returns the boxes to repaint.
// Record turns a list of items, in drawing order, into a FrameRecord; Covers and Painted then
// judge the areas from two sides, that enough is repainted and not much more. The table of cases
// changes a copy of Board and compares it with the original, while the last test makes random
// changes frame after frame and checks each pixel against a plain model. Nothing is drawn: an item
// is just a string, a box and a flag.
constexpr PixelBox kScreen{0, 0, 720, 1280};
constexpr PixelBox kMoved{300, 500, 380, 590};

struct Item {
    std::string bytes;  // what is drawn
    PixelBox box;
    // Marks an item that must be repainted in full or not at all: no area may hold just a part of
    // it.
    bool whole = false;
};

FrameRecord Record(const std::vector<Item>& items, std::string_view header = "view") {
    FrameRecord record;
    record.Start(header);
    for (const Item& item : items)
        record.Add(item.bytes, item.box, item.whole);
    return record;
}

// A box lies inside an area when joining the two does not make the area larger. One area has to
// hold the whole box; two that cover it together do not count.
bool Covers(const std::vector<PixelBox>& areas, const PixelBox& box) {
    for (const PixelBox& area : areas)
        if (area.Union(box) == area)
            return true;
    return false;
}

// Pixels shared by two areas count twice, so areas that overlap use up more of a case's limit.
int64_t Painted(const std::vector<PixelBox>& areas) {
    int64_t pixels = 0;
    for (const PixelBox& area : areas)
        pixels += area.area();
    return pixels;
}

// A board of 7 x 9 cells with a number on each, a top bar and a banner: the game screen's shape.
std::vector<Item> Board() {
    std::vector<Item> items{{"board", {30, 200, 580, 1000}}};
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 9; ++row) {
            // Cells are 80 x 90 but stand 76 and 86 apart, so neighbours overlap by 4 pixels. Each
            // adds two items, column by column, which puts a cell at index 1 + 2 * (9 * column +
            // row): items[9] is column 0, row 4, with its top at 210 + 4 * 86 = 554.
            PixelBox cell{40 + column * 76, 210 + row * 86, 40 + column * 76 + 80, 210 + row * 86 + 90};
            items.push_back({"cell " + std::to_string(column) + "," + std::to_string(row), cell});
            items.push_back({"number " + std::to_string((column + row) % 9), cell});
        }
    items.push_back({"score 120", {200, 10, 520, 80}});
    items.push_back({"banner frame 1", {0, 1200, 720, 1280}});
    return items;
}

TEST(ChangedAreas, RepaintWhatChangedAndLittleElse) {
    struct Case {
        const char* what;
        void (*change)(std::vector<Item>&);
        std::vector<PixelBox> mustCover;
        int64_t atMost;  // pixels painted
    };
    // Some limits are tight on purpose. The two swapped cells cover y 210..300 and 296..386, so
    // one joined area costs 80 * 176 = 14080 pixels, while painting both boxes separately would
    // cost 14400 and fail.
    const Case cases[] = {
        {"nothing", [](std::vector<Item>&) {}, {}, 0},
        {"a number changes",
         [](std::vector<Item>& items) { items[2].bytes = "number 8"; },
         {{40, 210, 120, 300}},
         80 * 90},
        {"a cell moves",
         [](std::vector<Item>& items) {
             items[1].box = {300, 500, 380, 590};
         },
         {{40, 210, 120, 300}, kMoved},
         2 * 80 * 90},
        // The items drawn after it keep their places among themselves: they are not repainted.
        {"a piece is put in early in the list",
         [](std::vector<Item>& items) {
             // All later items move up one index. Comparing the lists index by index would see
             // them all as changed and go far over the limit of one cell.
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
             // The limit is the sum of the two boxes, 80000 pixels; a single area around both
             // would be 720 x 1270 and fail.
             items[items.size() - 2].bytes = "score 121";
             items.back().bytes = "banner frame 2";
         },
         {{200, 10, 520, 80}, {0, 1200, 720, 1280}},
         320 * 70 + 720 * 80},
        {"something off the screen moves",
         [](std::vector<Item>& items) {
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
        for (const PixelBox& box : c.mustCover)
            EXPECT_TRUE(Covers(areas, box)) << box.x0 << "," << box.y0;
        EXPECT_LE(Painted(areas), c.atMost);
        EXPECT_LE(areas.size(), kMaxAreas);
    }
}

TEST(ChangedAreas, OfEqualItemsOnlyTheOneThatWentIsRepainted) {
    std::vector<Item> before{
        {"star", {0, 0, 10, 10}}, {"star", {0, 0, 10, 10}}, {"ring", {100, 100, 150, 150}}};
    // One of two identical stars goes. Its place is still repainted, as the stack there shrinks
    // from two items to one, but the ring must be left alone.
    std::vector<Item> now{before[0], before[2]};
    std::vector<PixelBox> areas = ChangedAreas(Record(before), Record(now), kScreen);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (PixelBox{0, 0, 10, 10}));
}

TEST(ChangedAreas, AFrameThatCannotBeComparedIsRepaintedWhole) {
    std::vector<Item> items = Board();
    EXPECT_EQ(ChangedAreas(FrameRecord{}, Record(items), kScreen), std::vector{kScreen}) << "the first frame";
    EXPECT_EQ(ChangedAreas(Record(items, "day"), Record(items, "night"), kScreen), std::vector{kScreen})
        << "another background";
}

TEST(ChangedAreas, AScaledItemIsNeverCutByAnArea) {
    // The piece grows over the board: a change under one corner of it repaints all of it.
    std::vector<Item> before = Board();
    before.push_back({"piece at 1.3", {100, 400, 400, 700}, true});
    std::vector<Item> now = before;
    now[1].bytes = "cell lit";  // under nothing scaled
    // Item 30 is the number in column 1, row 5, at x 116..196 and y 640..730. It reaches under the
    // lower left part of the piece, so its change has to bring in the whole piece.
    now[30].bytes = "cell lit";
    std::vector<PixelBox> areas = ChangedAreas(Record(before), Record(now), kScreen);
    for (const PixelBox& area : areas) {
        if (area.Overlaps(now.back().box)) {
            EXPECT_EQ(area.Union(now.back().box), area) << "the piece is cut";
        }
    }
    EXPECT_TRUE(Covers(areas, now.back().box));
}

// Against a model of the picture: at every pixel, the items covering it in drawing order. Wherever that
// stack differs between two frames, some area must hold the pixel; no scaled item is cut.
TEST(ChangedAreas, EveryPixelWhoseStackChangedIsRepainted) {
    constexpr PixelBox kSmall{0, 0, 96, 64};
    // The fixed seed makes a failure repeatable. Taking the remainder of the raw numbers, rather
    // than using a standard distribution, gives the same sequence with every standard library.
    std::mt19937 random(11);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto randomItem = [&] {
        int x = pick(110) - 10;
        int y = pick(80) - 10;
        return Item{
            "item " + std::to_string(pick(6)), {x, y, x + 1 + pick(30), y + 1 + pick(30)}, pick(5) == 0};
    };
    // Lists what covers one pixel from the bottom up. The star makes a change of the whole flag
    // count as a change, and the bar keeps neighbouring items apart.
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
        for (int changes = pick(6); changes > 0; --changes) {
            size_t i = static_cast<size_t>(pick(static_cast<int>(now.size())));
            switch (pick(5)) {
                case 0:
                    now[i] = randomItem();
                    break;
                case 1:
                    now.insert(now.begin() + static_cast<ptrdiff_t>(i), randomItem());
                    break;
                case 2:
                    // The list never shrinks below five items, so pick is not called with 0, which
                    // would divide by zero.
                    if (now.size() > 5)
                        now.erase(now.begin() + static_cast<ptrdiff_t>(i));
                    break;
                case 3:
                    std::swap(now[i], now[static_cast<size_t>(pick(static_cast<int>(now.size())))]);
                    break;
                default:
                    // Inserting an element of the vector into itself is allowed: insert has to
                    // cope with the reference even when the storage moves.
                    now.insert(now.begin() + static_cast<ptrdiff_t>(i), now[i]);  // a twin
            }
        }
        std::vector<PixelBox> areas = ChangedAreas(Record(before), Record(now), kSmall);
        ASSERT_LE(areas.size(), kMaxAreas) << "frame " << frame;
        for (int y = 0; y < kSmall.y1; ++y) {
            for (int x = 0; x < kSmall.x1; ++x) {
                // Checks one direction only: an unchanged pixel may be repainted too. Limits on
                // the painted amount are the business of the table of cases above.
                if (stack(before, x, y) != stack(now, x, y)) {
                    ASSERT_TRUE(Covers(areas, {x, y, x + 1, y + 1}))
                        << "frame " << frame << " pixel " << x << "," << y;
                }
            }
        }
        for (const Item& item : now) {
            // Areas are compared with the visible part of the item, since a random box can reach
            // past the edges of the screen.
            PixelBox on = item.box.Intersection(kSmall);
            for (const PixelBox& area : areas) {
                if (item.whole && on.Overlaps(area)) {
                    ASSERT_EQ(area.Union(on), area) << "frame " << frame << ": a scaled item is cut";
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine
