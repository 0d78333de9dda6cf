// The game screen's layout on phone and tablet shapes: the world drawn at its fitted size, the tools in a
// row under the piece slot or beside it, and nothing of the game in the banner's strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/grid_creater.h"
#include "board/normal_grid_creater.h"
#include "board/screen_fit.h"
#include "engine/scene/camera.h"
#include "support/game_fixture.h"
#include "ui/rotate_manager.h"
#include "ui/tool_placement.h"

namespace {

// A rectangle in interface units from the screen's middle, y up.
struct Box {
    // (x0, y0) is the lower left corner and (x1, y1) the upper right; Overlaps and Height rely on
    // that order.
    float x0, y0, x1, y1;
    // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x
    // = 50 and one starting there are clear of each other.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    float Height() const { return y1 - y0; }
};

// Takes half the size, not the full size: {50, 50} gives a box 100 units wide and high.
Box Around(engine::Vec2 centre, engine::Vec2 half) {
    return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

// For failure messages only. The casts drop the fraction, so two boxes that overlap by less than a
// unit can print as if they just touch.
std::string Show(const Box& b) {
    return "(" + std::to_string(static_cast<int>(b.x0)) + "," + std::to_string(static_cast<int>(b.y0)) +
           ")-(" + std::to_string(static_cast<int>(b.x1)) + "," + std::to_string(static_cast<int>(b.y1)) +
           ")";
}

struct ScreenCase {
    engine::Vec2 screen;
    // For 1080x2160 the ratio is 0.5 and 0.56338 / 0.5 * 10 = 11.268; for 1080x1800 it is 0.6,
    // which would give 9.39, so the least size of 10 holds.
    float cameraSize;  // the fitted camera: 40:71 over the screen's width over height, at least 10
    bool besideSlot;
};

}  // namespace

// Checks the fitting and placing functions on their own, with no engine running; the GameLayout
// tests below measure the scene that is really built.
TEST(ScreenFit, FitsTheCameraToTheScreenAndPlacesTheToolsClearOfTheBanner) {
    const ScreenCase cases[] = {
        {{720, 1280}, 10.016f, true},     // 16:9
        {{1080, 1920}, 10.016f, true},    // 16:9
        {{1080, 1800}, 10, true},         // 5:3, matches the height
        {{1536, 2048}, 10, true},         // a 4:3 tablet
        {{1080, 2160}, 11.268f, false},   // 18:9: the row clears the banner
        {{1080, 2340}, 12.2066f, false},  // 19.5:9
        {{1440, 3120}, 12.2066f, false},  // 19.5:9
    };
    for (const ScreenCase& c : cases) {
        screen_fit::Fit fit = screen_fit::FitScreen(c.screen, 10);
        std::string at =
            std::to_string(static_cast<int>(c.screen.x)) + "x" + std::to_string(static_cast<int>(c.screen.y));
        EXPECT_NEAR(fit.cameraSize, c.cameraSize, 1e-3) << at;
        // 0 fits the canvas by width, 1 by height. 720x1280 is 0.5625, just under 40:71 = 0.5634,
        // and so already counts as narrow.
        EXPECT_EQ(fit.match, c.screen.x / c.screen.y < screen_fit::kDesignRatio ? 0 : 1) << at;
        EXPECT_EQ(fit.toolsBesideSlot, c.besideSlot) << at;
        ToolSpots spots = PlaceTools(fit.canvas, fit.cameraSize);
        // The middle of the canvas is 0 and y grows upwards, so the bottom edge is at minus half
        // the height and the strip's top lies the banner's height above it.
        float bannerTop = -fit.canvas.y / 2 + screen_fit::kBannerHeight;
        for (engine::Vec2 tool : spots.tools) {
            // Tool spots are offsets from the bar, so the two are added. A tool is taken as a 100
            // x 100 square here; the scene test reads the real sizes.
            Box box = Around({spots.bar.x + tool.x, spots.bar.y + tool.y}, {50, 50});
            EXPECT_GE(box.y0, bannerTop) << at << " tool " << Show(box);
            EXPECT_GE(box.x0, -fit.canvas.x / 2) << at << " tool " << Show(box);
            EXPECT_LE(box.x1, fit.canvas.x / 2) << at << " tool " << Show(box);
        }
    }
}

// Measures the running game. World objects and interface objects are all turned into boxes in
// interface units from the screen's middle, so that they can be compared with each other. The
// parameter chooses the board.
class GameLayout : public GameFixture, public ::testing::WithParamInterface<GameMode> {
  protected:
    // May be called again within one test: Launch replaces the engine, so nodes and references
    // taken from an earlier screen must not be kept. The flag is stored before the mode starts,
    // and the 30 frames let the screen settle.
    void Start(engine::Vec2 screen) {
        Launch(screen);
        eng().store().SetInt("IsTutorial", 1);
        StartMode(GetParam());
        Step(30);
    }
    // The orthographic size is half the visible height. A canvas 1280 units high under a camera of
    // size 10 gives 1280 / 20 = 64 units for one world unit.
    float UnitsPerWorld() const { return Canvas().y / (2 * Camera().orthographicSize); }
    engine::Camera& Camera() const {
        // eng() is not const; the cast lets the measuring helpers be const, and they only read
        // through it.
        return *const_cast<GameLayout*>(this)->eng().scene().Find("Main Camera")->Get<engine::Camera>();
    }
    engine::Vec2 Canvas() const {
        return const_cast<GameLayout*>(this)
            ->eng()
            .scene()
            .Find("Canvas")
            ->Get<engine::RectTransform>()
            ->rectSize;
    }
    // World units to interface units from the screen's middle (the camera looks at the world's origin).
    engine::Vec2 ToCanvas(engine::Vec3 world) const {
        return {world.x * UnitsPerWorld(), world.y * UnitsPerWorld()};
    }
    Box Board() const {
        bool hex = GetParam() == GameMode::Hexagon;
        // The cell's half width is used upwards and sideways alike.
        float half = (hex ? GridCreater::kHexHalfWidth : GridCreater::kRectHalfWidth) * UnitsPerWorld();
        // Starts inside out, so the first cell added replaces all four sides.
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        auto add = [&](engine::Node* cell) {
            engine::Vec2 at = ToCanvas(cell->position());
            box = {std::min(box.x0, at.x - half), std::min(box.y0, at.y - half),
                   std::max(box.x1, at.x + half), std::max(box.y1, at.y + half)};
        };
        NormalGridCreater& grids = *NormalGridCreater::instance();
        if (hex)
            for (auto& cell : grids.HexagonGridList)
                add(cell._Grid);
        else
            for (auto& cell : grids.GridList)
                add(cell._Grid);
        return box;
    }
    // The largest piece, three cells in a line, turned any way round the slot's middle.
    Box Slot() const {
        NormalGridCreater& grids = *NormalGridCreater::instance();
        bool hex = GetParam() == GameMode::Hexagon;
        // The first two cells of the list must be neighbours in one line: their distance in y is
        // taken as the height of a cell. If they shared a row, the distance would be 0 and the
        // slot's box would shrink to a point.
        engine::Vec3 a = (hex ? grids.HexagonGridList[0]._Grid : grids.GridList[0]._Grid)->position();
        engine::Vec3 b = (hex ? grids.HexagonGridList[1]._Grid : grids.GridList[1]._Grid)->position();
        // Three cells make a line three steps long, so it reaches 1.5 steps from its middle.
        float half = 1.5f * std::abs(b.y - a.y) * UnitsPerWorld();
        return Around(ToCanvas(RotateManager::instance->spinner->position()), {half, half});
    }
    // The order gives the tool numbers in the failure messages: 0 is ChuiziBtn, 1 RefreshBtn, 2
    // RetryBtn. Each position is relative to the bar, so the bar's own is added.
    std::vector<Box> Tools() {
        engine::Node& bar = *ButtonManager::instance()->GameToolButtons;
        engine::Vec2 at = bar.Get<engine::RectTransform>()->anchoredPosition();
        std::vector<Box> boxes;
        for (engine::Node* tool :
             {ButtonManager::instance()->ChuiziBtn, ButtonManager::instance()->RefreshBtn,
              ButtonManager::instance()->RetryBtn}) {
            auto* rect = tool->Get<engine::RectTransform>();
            engine::Vec2 p = rect->anchoredPosition();
            boxes.push_back(
                Around({at.x + p.x, at.y + p.y}, {rect->sizeDelta().x / 2, rect->sizeDelta().y / 2}));
        }
        return boxes;
    }
    Box Gift() {
        auto* rect = eng().scene().Find("Gift")->Get<engine::RectTransform>();
        engine::Vec2 p = rect->anchoredPosition();
        // The gift's x counts from the left edge of the canvas, its y from the middle, so only x
        // is shifted by half the width.
        return Around({-Canvas().x / 2 + p.x, p.y}, {rect->sizeDelta().x / 2, rect->sizeDelta().y / 2});
    }
    Box Banner() const {
        return {-Canvas().x / 2, -Canvas().y / 2, Canvas().x / 2,
                -Canvas().y / 2 + screen_fit::kBannerHeight};
    }
};

// The board as large as the fitted camera shows it; nothing of the game in the banner's strip; no tool over
// the board, the slot, the gift or another tool; each tool at least 44 dp (two interface units a dp on a
// phone 360 dp wide).
TEST_P(GameLayout, EveryScreenShapeKeepsTheBoardAtItsSizeAndTheBannerStripFree) {
    for (engine::Vec2 screen : {engine::Vec2{720, 1280},
                                {1080, 1920},
                                {1080, 1800},
                                {1536, 2048},
                                {1080, 2160},
                                {1080, 2340},
                                {1440, 3120}}) {
        Start(screen);
        std::string at =
            std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
        float r = screen.x / screen.y;
        // The live camera must follow the same rule as the table above: 1080x2340 is 0.4615, which
        // gives 12.2066.
        EXPECT_NEAR(Camera().orthographicSize,
                    r < screen_fit::kDesignRatio ? screen_fit::kDesignRatio / r * 10 : 10, 1e-4)
            << at;
        Box board = Board();
        Box slot = Slot();
        Box gift = Gift();
        Box banner = Banner();
        std::vector<Box> tools = Tools();
        EXPECT_GE(board.x0, -Canvas().x / 2) << at;
        EXPECT_FALSE(board.Overlaps(banner)) << at << " board " << Show(board);
        EXPECT_FALSE(slot.Overlaps(banner)) << at << " slot " << Show(slot);
        EXPECT_FALSE(gift.Overlaps(banner)) << at << " gift " << Show(gift);
        for (size_t i = 0; i < tools.size(); ++i) {
            const Box& tool = tools[i];
            EXPECT_FALSE(tool.Overlaps(banner)) << at << " tool " << i << " " << Show(tool);
            EXPECT_FALSE(tool.Overlaps(board))
                << at << " tool " << i << " " << Show(tool) << " board " << Show(board);
            EXPECT_FALSE(tool.Overlaps(slot))
                << at << " tool " << i << " " << Show(tool) << " slot " << Show(slot);
            EXPECT_FALSE(tool.Overlaps(gift)) << at << " tool " << i << " " << Show(tool);
            // Starting after i compares each pair once: 0 with 1, 0 with 2, 1 with 2.
            for (size_t j = i + 1; j < tools.size(); ++j)
                EXPECT_FALSE(tool.Overlaps(tools[j])) << at << " tools " << i << " and " << j;
            EXPECT_GE(tool.x0, -Canvas().x / 2) << at;
            EXPECT_LE(tool.x1, Canvas().x / 2) << at;
            // The shorter side decides, so a button of 100 x 80 would fail.
            EXPECT_GE(std::min(tool.x1 - tool.x0, tool.Height()), 88) << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, GameLayout, ::testing::Values(GameMode::Hexagon, GameMode::Rectangle),
                         [](const auto& p) {
                             // GoogleTest puts this name at the end of the test's name in place of
                             // an index; it may hold only letters, digits and underscores.
                             return std::string(p.param == GameMode::Hexagon ? "Hexagon" : "Square");
                         });
