// The headless back end: off-screen frames with tinted sprites, fills, texts in both scripts, screenshots.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/headless/headless_backend.h"
#include "engine/render/view.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/ui.h"
#include "engine/sdl/asset_dir.h"
#include "engine/sdl/font_faces.h"

namespace engine {
namespace {

// Draws small scenes into an off-screen picture and checks single pixels, whose positions count
// from the bottom left. The fixture owns a scene and a back end. A test adds nodes through the
// fixture's helpers, calls RenderScene, then reads the result with PixelAt. Later tests build
// their own engine or back end, or look at font faces and the asset folder alone. Some of them
// change state the whole process shares, such as the log sink and environment variables, and put a
// saved value back at the end.
constexpr Color kBackground{0.1f, 0.1f, 0.1f, 1};
// Two and a half steps of an 8-bit channel, so rounding in blending passes: 0.55 is stored as
// 140/255, about 0.549.
constexpr float kTolerance = 2.5f / 255;

// Compares red, green and blue only. The alpha of either colour is ignored, so a test that cares
// about it has to read PixelAt(...).a itself.
void ExpectColour(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance);
    EXPECT_NEAR(actual.g, expected.g, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
}

// A 240 x 320 picture of a camera of size 10: 16 pixels per world unit, the world origin at (120, 160).
class HeadlessTest : public ::testing::Test {
  protected:
    HeadlessTest() : scene("Headless", nullptr), backend({240, 320}) {
        // The camera's size is left at its default, and every pixel position worked out from world
        // units below rests on it.
        auto& camera = scene.root().CreateChild("Main Camera").Add<Camera>();
        camera.background = kBackground;
    }

    // The name is both the node's name and the sprite to draw. The returned reference lets a
    // caller go on to set the sorting or reach the node for its position.
    SpriteRenderer& Sprite(const char* name, Vec2 size, Color color) {
        auto& s = scene.root().CreateChild(name).Add<SpriteRenderer>();
        s.sprite = name;
        s.size = size;
        s.color = color;
        return s;
    }
    Node& Canvas() {
        Node& n = scene.root().CreateChild("Canvas");
        // The reference resolution equals the picture's size, so one canvas unit is one pixel. The
        // type needs its namespace because inside this class the bare name Canvas means the
        // method.
        n.Add<engine::Canvas>().SetReferenceResolution({240, 320});
        return n;
    }
    UiText& Text(Node& canvas, const char* text, float fontSize, Color color) {
        Node& n = canvas.CreateChild(text);
        n.Add<RectTransform>().SetSizeDelta({240, 200});
        auto& t = n.Add<UiText>();
        t.text = text;
        t.fontSize = fontSize;
        t.color = color;
        return t;
    }
    // Pixels of the last frame, bottom row first, that are far from the background.
    std::vector<bool> Ink() const {
        // Pixel (x, y) lands at index y * 240 + x, so a reader gets x back with i % 240 and y with
        // i / 240.
        std::vector<bool> ink;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) {
                Color c = backend.PixelAt(x, y);
                // Blue is left out of the sum. Red text scores 0.9 + 0.1 = 1.0 and counts, but
                // pure blue text would score 0.1 + 0.1 = 0.2 and be missed, so test texts need red
                // or green in them.
                ink.push_back(std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) > 0.3f);
            }
        return ink;
    }
    static int Count(const std::vector<bool>& ink) {
        return static_cast<int>(std::count(ink.begin(), ink.end(), true));
    }

    Scene scene;
    HeadlessBackend backend;
};

TEST_F(HeadlessTest, WhiteArtTakesTheTintColour) {
    Color tint{0.2f, 0.6f, 0.8f, 1};
    Sprite("panel", {4, 6}, tint);
    backend.RenderScene(scene);
    ExpectColour(backend.PixelAt(120, 160), tint);
    ExpectColour(backend.PixelAt(120 + 28, 160 + 44), tint);  // inside the 64 x 96 pixel panel
    // The panel reaches 32 pixels to each side of the centre, so 40 is past its edge.
    ExpectColour(backend.PixelAt(120 + 40, 160), kBackground);
    ExpectColour(backend.PixelAt(2, 2), kBackground);
}

TEST_F(HeadlessTest, HalfTransparentTintBlendsWithWhatIsBelow) {
    Sprite("panel", {4, 6}, {1, 0, 0, 0.5f});
    backend.RenderScene(scene);
    // Half the tint plus half the background: 0.5 * 1 + 0.5 * 0.1 = 0.55 for red, and 0 + 0.05 for
    // the other two.
    ExpectColour(backend.PixelAt(120, 160), {0.55f, 0.05f, 0.05f, 1});
}

// One fill setting with two probe points in screen pixels. Horizontal 0.3 of a 100 pixel box
// starting at x 70 ends at x 100, so x 80 is filled and x 110 is empty. The radial cases expect a
// clockwise sweep from the top: at 0.25 the upper right quarter is drawn and the lower right is
// not.
struct FillCase {
    FillMethod fill;
    float amount;
    Vec2 filled;  // a screen point inside the drawn part
    Vec2 empty;   // one inside the box but outside the drawn part
};

class FillTest : public HeadlessTest, public ::testing::WithParamInterface<FillCase> {};

// Both points are needed: the first fails if nothing is drawn, the second if the fill amount is
// ignored.
TEST_P(FillTest, FillDrawsOnlyItsPartOfTheBox) {
    const FillCase& c = GetParam();
    Node& image = Canvas().CreateChild("Bar");
    image.Add<RectTransform>().SetSizeDelta({100, 100});
    auto& i = image.Add<Image>();
    i.color = {0, 1, 0, 1};
    i.fill = c.fill;
    i.fillAmount = c.amount;
    backend.RenderScene(scene);
    ExpectColour(backend.PixelAt(static_cast<int>(c.filled.x), static_cast<int>(c.filled.y)), {0, 1, 0, 1});
    ExpectColour(backend.PixelAt(static_cast<int>(c.empty.x), static_cast<int>(c.empty.y)), kBackground);
}

// The box spans x 70..170 and y 110..210.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0.3f, {80, 160}, {110, 160}},
                      FillCase{FillMethod::Vertical, 0.3f, {120, 120}, {120, 150}},
                      FillCase{FillMethod::Radial360, 0.25f, {150, 190}, {150, 130}},
                      FillCase{FillMethod::Radial360, 0.75f, {90, 130}, {90, 190}},
                      // Sweeps whose end on the box's edge came out a hair outside the
                      // picture (a coordinate of -0.0000001), for which SDL drew nothing.
                      FillCase{FillMethod::Radial360, 0.9006f, {90, 130}, {108, 198}},
                      FillCase{FillMethod::Radial360, 0.9825f, {90, 130}, {117, 199}}));

TEST_F(HeadlessTest, RoundedRectangleLeavesItsCornersOpen) {
    Node& box = Canvas().CreateChild("Box");
    box.Add<RectTransform>().SetSizeDelta({100, 100});
    auto& i = box.Add<Image>();
    i.color = {1, 1, 0, 1};
    i.cornerRadius = 30;
    backend.RenderScene(scene);
    ExpectColour(backend.PixelAt(120, 160), {1, 1, 0, 1});
    // The corner's arc is centred at (100, 140). This point is 28 pixels from it on both axes,
    // about 39.6 away and so beyond the radius of 30.
    ExpectColour(backend.PixelAt(72, 112), kBackground);
    // Equally close to the left edge but halfway up, between the two arcs, where the side is
    // straight.
    ExpectColour(backend.PixelAt(72, 160), {1, 1, 0, 1});
}

TEST_F(HeadlessTest, TextIsDrawnInItsColour) {
    Text(Canvas(), "88", 80, {1, 0, 0, 1});
    backend.RenderScene(scene);
    std::vector<bool> ink = Ink();
    // Without a minimum of ink the loop below would pass on an empty picture.
    ASSERT_GT(Count(ink), 300);
    for (int i = 0; i < static_cast<int>(ink.size()); ++i) {
        if (!ink[static_cast<size_t>(i)])
            continue;
        Color c = backend.PixelAt(i % 240, i / 240);
        // Red blended over the background can only lower green and blue from 0.1, so the limit
        // holds for half-covered edge pixels too.
        EXPECT_LT(c.g, 0.15f);
        EXPECT_LT(c.b, 0.15f);
    }
}

TEST_F(HeadlessTest, ChineseTextShowsRealGlyphs) {
    // Two different characters give two different pictures only when the face has them: a face
    // without Han glyphs draws the same empty box for both.
    UiText& text = Text(Canvas(), "中", 120, {1, 1, 1, 1});
    backend.RenderScene(scene);
    std::vector<bool> zhong = Ink();
    // Only the string changes. Size, place and colour stay the same, so a difference in ink comes
    // from the glyphs.
    text.text = "国";
    backend.RenderScene(scene);
    std::vector<bool> guo = Ink();
    EXPECT_GT(Count(zhong), 500);
    EXPECT_GT(Count(guo), 500);
    EXPECT_NE(zhong, guo);
}

TEST(FontFacesTest, ChineseFaceCoversHanCharacters) {
    // The faces are opened here without a back end, so the test starts SDL_ttf itself.
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    FontFaces faces = FindFontFaces();
    for (const FontFace* face : {&faces.latin, &faces.latinBold, &faces.cjk}) {
        TTF_Font* font = face->Open(20);
        ASSERT_NE(font, nullptr) << face->name << ": " << TTF_GetError();
        // The face is told apart by its address in faces. The Chinese one must also provide Latin
        // letters and digits, since its sample mixes both; the Latin ones are not asked for Han
        // characters.
        EXPECT_TRUE(Provides(font, face == &faces.cjk ? "最高分 Score 12" : "Score 12")) << face->name;
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

// One CJK character in a mixed text is enough for true, and kana and full-width letters count as
// well. Accented Latin letters, a dash and a multiplication sign do not, nor does an empty text.
TEST(FontFacesTest, CjkDetection) {
    struct Case {
        const char* text;
        bool cjk;
    } cases[] = {{"Score 120", false}, {"", false},  {"Ünïcödé — ×", false}, {"最高分", true},
                 {"Best 最高", true},  {"ｘ", true}, {"ひらがな", true}};
    for (const Case& c : cases)
        EXPECT_EQ(HasCjk(c.text), c.cjk) << c.text;
}

TEST_F(HeadlessTest, MissingSpriteIsLoggedOnceAndDrawsNothing) {
    std::vector<std::string> lines;
    // The sink writes to lines by reference, so it must be replaced before lines goes out of
    // scope.
    LogSink previous = SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Sprite("no_such_sprite", {4, 4}, {1, 1, 1, 1});
    backend.RenderScene(scene);
    backend.RenderScene(scene);
    // Put back ahead of the assertions, because a failing ASSERT leaves the test at once.
    SetLogSink(previous);
    // The first picture also makes the renderer, which names its text faces.
    std::erase_if(lines, [](const std::string& line) { return line.rfind("text faces", 0) == 0; });
    // Two frames were drawn, yet one line is expected. This is an ASSERT because lines[0] is read
    // next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_sprite"), std::string::npos);
    ExpectColour(backend.PixelAt(120, 160), kBackground);
}

TEST_F(HeadlessTest, DrawingOrderDecidesWhatIsOnTop) {
    scene.sortingLayers = {"Default", "Top"};
    // The blue panel is added first and has the lower order number, so it can end up on top only
    // if the layer is compared before the order.
    Sprite("panel", {4, 4}, {0, 0, 1, 1}).sorting = {"Top", 0};
    Sprite("panel", {6, 6}, {1, 0, 0, 1}).sorting = {"Default", 5};
    backend.RenderScene(scene);
    ExpectColour(backend.PixelAt(120, 160), {0, 0, 1, 1});
    // 40 pixels out is past the blue panel's half width of 32 but within the red one's 48.
    ExpectColour(backend.PixelAt(120 + 40, 160), {1, 0, 0, 1});
}

// Width and height from a PNG file's header.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Room for the 8 byte signature, the first chunk's length and type, and then width and height
    // at offsets 16 and 20. A missing or shorter file fails the read and gives nullopt.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return std::nullopt;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, header) || std::string(header + 12, header + 16) != "IHDR")
        return std::nullopt;
    // Joins four bytes, highest first, each widened before its shift. A height of 320 is stored as
    // 0, 0, 1, 64, which gives 1 * 256 + 64.
    auto be = [&](int at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 |
               header[at + 3];
    };
    return std::pair{be(16), be(20)};
}

// The screenshot holds the frame's colours channel for channel, and the frame is unchanged by saving
// it (the save reorders its bytes in place and back).
TEST_F(HeadlessTest, AScreenshotKeepsEveryChannelAndLeavesTheFrameAsItWas) {
    // The last colour has three different values, so swapping any two channels shows up there.
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0.5f, 0.25f, 1}};
    // Centres at -6, -2, 2 and 6 units, which is x 24, 88, 152 and 216. Each panel is 32 pixels
    // wide, so none overlap.
    for (int i = 0; i < 4; ++i)
        Sprite("panel", {2, 2}, colours[i])
            .node()
            .SetLocalPosition({-6.0f + 4.0f * static_cast<float>(i), 0, 0});
    backend.RenderScene(scene);
    // The process id keeps test runs that happen side by side from sharing a file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lumatile_channels_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend.SaveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    std::filesystem::remove(file);
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // Converted to a known format of four bytes a pixel, so the rows can be read as Uint32
    // whatever layout the loader chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgba, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        int x = 120 + 16 * (-6 + 4 * i);
        int y = 160;
        // Read after the save, so this is the check that the frame was left as it was.
        ExpectColour(backend.PixelAt(x, y), colours[i]);
        // PixelAt counts rows from the bottom and a surface from the top, so y 160 is row 159. The
        // pitch is in bytes, hence the byte pointer.
        const auto* row =
            static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(319 - y) * rgba->pitch;
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], rgba->format, &r, &g, &b, &a);
        ExpectColour({r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}, colours[i]);
    }
    SDL_FreeSurface(rgba);
}

// Headless runs on machines without any display server.
TEST(HeadlessBackendTest, RendersAndSavesWithoutADisplay) {
    // Kept as a copy, because the pointer from getenv may not outlive the unsetenv below.
    std::optional<std::string> display;
    if (const char* d = std::getenv("DISPLAY"))
        display = d;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    BackendOptions options;
    options.headless = true;
    options.size = {180, 320};
    std::unique_ptr<Backend> backend = CreateBackend(options);
    ASSERT_NE(backend, nullptr);
    Scene scene("Shot", nullptr);
    scene.root().CreateChild("Main Camera").Add<Camera>().background = {0, 0.5f, 0, 1};
    // A cast to a reference throws if the object is of another type, so this also checks that the
    // headless option was obeyed.
    auto& headless = dynamic_cast<HeadlessBackend&>(*backend);
    headless.RenderScene(scene);
    ExpectColour(headless.PixelAt(90, 160), {0, 0.5f, 0, 1});

    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lumatile_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend->SaveScreenshot(file));
    auto size = PngSize(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->first, 180u);
    EXPECT_EQ(size->second, 320u);
    EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-folder/shot.png"));
    double before = backend->NowSeconds();
    // The two readings may be equal, but the clock must not run backwards.
    EXPECT_LE(before, backend->NowSeconds());

    if (display)
        setenv("DISPLAY", display->c_str(), 1);
}

// The first frame gives the engine the picture's size; after that the picture follows the engine's, which
// a script changes as a window's size change would, and the next frame is drawn at the new size.
TEST(HeadlessBackendTest, ThePictureFollowsTheEnginesScreenSize) {
    EngineConfig config;
    // Unlike the back end's size, so the first PumpEvents has a visible effect.
    config.screenSize = {720, 1280};
    Engine eng(config);
    eng.LoadScene("Sized").root().CreateChild("Main Camera").Add<Camera>().background = {0, 0.5f, 0, 1};
    HeadlessBackend backend({240, 320});
    backend.PumpEvents(eng);
    EXPECT_EQ(eng.screenSize(), (Vec2{240, 320}));
    backend.Render(eng);
    EXPECT_EQ(backend.PixelAt(300, 100).a, 0) << "outside the first picture";

    eng.SetScreenSize({320, 240});
    // The picture is still 240 x 320 here. Handing its size to the engine again, as on the first
    // call, would undo the change.
    backend.PumpEvents(eng);
    EXPECT_EQ(eng.screenSize(), (Vec2{320, 240})) << "the new size stands";
    backend.Render(eng);
    ExpectColour(backend.PixelAt(300, 100), {0, 0.5f, 0, 1});
    // This point was inside the first picture, but the new one is only 240 high.
    EXPECT_EQ(backend.PixelAt(100, 300).a, 0) << "outside the new picture";
}

TEST(AssetDirTest, EnvironmentOverridesTheBuiltInFolder) {
    std::optional<std::string> saved;
    if (const char* a = std::getenv("LUMATILE_ASSETS"))
        saved = a;
    unsetenv("LUMATILE_ASSETS");
    EXPECT_TRUE(std::filesystem::exists(FindAssetDir() / "sprites" / "hex_tile.svg"));
    setenv("LUMATILE_ASSETS", "/somewhere/else", 1);
    // The variable's value comes back as given, with no need for a sprites folder inside it.
    EXPECT_EQ(FindAssetDir(), std::filesystem::path("/somewhere/else"));
    // An unset variable and an empty one are different states, so a variable that was not set is
    // removed again.
    if (saved)
        setenv("LUMATILE_ASSETS", saved->c_str(), 1);
    else
        unsetenv("LUMATILE_ASSETS");
}

}  // namespace
}  // namespace engine
