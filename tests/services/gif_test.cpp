// The animated image: decoding (delays, disposal, transparency, loop block, limits, damage) and playing
// (states, warnings, loop rules) on the virtual clock, from the assets folder and from a loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/gif_decoder.h"
#include "services/gif_image.h"
#include "services/gif_play_manager.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"
#include "tools/gif/gif_writer.h"

namespace OstraLib {
namespace {

using gif_writer::Animation;
using gif_writer::Frame;

// Palette: 0 black, 1 red, 2 green, 3 blue.
const std::vector<std::array<uint8_t, 3>> kPalette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// Every pixel gets the same palette index, and fields not set here keep Frame's defaults, so
// callers set position, disposal, transparency or interlacing on the returned copy. The delay is
// in hundredths of a second: 10 is 0.1 s.
Frame Solid(int w, int h, uint8_t index, int delay = 10) {
    Frame f;
    f.width = w;
    f.height = h;
    f.indices.assign(static_cast<size_t>(w) * h, index);
    f.delayHundredths = delay;
    return f;
}

// Three full frames of red, green and blue.
std::string ThreeFrames(int loopCount, std::vector<int> delays = {10, 10, 10}) {
    // delays is indexed 0 to 2, so a caller's list needs at least three entries. A loopCount of 0
    // means endless, and a negative one makes a file with no loop block.
    Animation a;
    a.width = 4;
    a.height = 2;
    a.palette = kPalette;
    a.loopCount = loopCount;
    // Index i + 1 skips palette entry 0, so no frame is black and each of the three can be told
    // from the others by a single pixel.
    for (int i = 0; i < 3; ++i)
        a.frames.push_back(Solid(4, 2, static_cast<uint8_t>(i + 1), delays[static_cast<size_t>(i)]));
    return gif_writer::Encode(a);
}

// Pixels are RGBA bytes, row after row from the top. On a 4 x 2 picture, (3, 1) starts at (1 * 4 +
// 3) * 4 = 28, the last four of 32 bytes. Nothing checks the range, so x and y must lie inside the
// texture.
std::array<uint8_t, 4> Pixel(const GifFrame& frame, int x, int y) {
    const auto& p = frame.texture->pixels();
    size_t at = (static_cast<size_t>(y) * frame.texture->width() + x) * 4;
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// Alpha is what tells a cleared pixel from a painted black one: the colour bytes are the same, but
// a painted pixel is opaque.
constexpr std::array<uint8_t, 4> kClear{0, 0, 0, 0};
constexpr std::array<uint8_t, 4> kRed{255, 0, 0, 255};
constexpr std::array<uint8_t, 4> kGreen{0, 255, 0, 255};
constexpr std::array<uint8_t, 4> kBlue{0, 0, 255, 255};

TEST(GifDecoderTest, FramesComeWithTheirSizeColoursAndLoopCount) {
    GifDecoded d = DecodeGif(ThreeFrames(2));
    ASSERT_EQ(d.frames.size(), 3u) << d.error;
    EXPECT_EQ(d.width, 4);
    EXPECT_EQ(d.height, 2);
    EXPECT_EQ(d.loopCount, 2);
    EXPECT_EQ(Pixel(d.frames[0], 3, 1), kRed);
    EXPECT_EQ(Pixel(d.frames[1], 0, 0), kGreen);
    EXPECT_EQ(Pixel(d.frames[2], 2, 1), kBlue);
    EXPECT_EQ(DecodeGif(ThreeFrames(0)).loopCount, 0);
    EXPECT_EQ(DecodeGif(ThreeFrames(-1)).loopCount, 1);  // no loop block: once
}

TEST(GifDecoderTest, DelaysOfZeroAndOneHundredthPlayAsATenth) {
    GifDecoded d = DecodeGif(ThreeFrames(1, {0, 1, 25}));
    ASSERT_EQ(d.frames.size(), 3u) << d.error;
    EXPECT_FLOAT_EQ(d.frames[0].delay, 0.1f);
    EXPECT_FLOAT_EQ(d.frames[1].delay, 0.1f);
    EXPECT_FLOAT_EQ(d.frames[2].delay, 0.25f);
    // Two hundredths is the shortest delay kept as written, so the replacement by a tenth stops
    // between 1 and 2.
    EXPECT_FLOAT_EQ(DecodeGif(ThreeFrames(1, {2, 2, 2})).frames[0].delay, 0.02f);
}

// A red background, then a blue 2 x 1 patch at (1, 0) disposed of as the case says, then a frame that
// changes one far pixel only: what is left where the patch was shows the disposal.
TEST(GifDecoderTest, EachDisposalLeavesWhatItShould) {
    struct Case {
        int disposal;
        std::array<uint8_t, 4> afterPatch;
    };
    // Disposals 0 and 1 leave the patch in place, 2 clears its rectangle to transparent, and 3
    // puts back what was there before it, here the red background.
    for (Case c : {Case{0, kBlue}, Case{1, kBlue}, Case{2, kClear}, Case{3, kRed}}) {
        SCOPED_TRACE(c.disposal);
        Animation a;
        a.width = 4;
        a.height = 2;
        a.palette = kPalette;
        a.frames.push_back(Solid(4, 2, 1));
        Frame patch = Solid(2, 1, 3);
        patch.left = 1;
        patch.disposal = c.disposal;
        a.frames.push_back(patch);
        // The dot sits at (3, 1), outside the patch's cells (1, 0) and (2, 0), so it cannot paint
        // over the evidence.
        Frame dot = Solid(1, 1, 2);
        dot.left = 3;
        dot.top = 1;
        a.frames.push_back(dot);
        GifDecoded d = DecodeGif(gif_writer::Encode(a));
        ASSERT_EQ(d.frames.size(), 3u) << d.error;
        // The patch's own frame is blue in all four cases, because disposal takes effect only when
        // the following frame is composed.
        EXPECT_EQ(Pixel(d.frames[1], 1, 0), kBlue);
        EXPECT_EQ(Pixel(d.frames[2], 1, 0), c.afterPatch);
        EXPECT_EQ(Pixel(d.frames[2], 2, 0), c.afterPatch);
        // Still red under disposal 2 as well: only the patch's rectangle is cleared, not the whole
        // canvas.
        EXPECT_EQ(Pixel(d.frames[2], 0, 0), kRed);
        EXPECT_EQ(Pixel(d.frames[2], 3, 1), kGreen);
    }
}

TEST(GifDecoderTest, TransparentPixelsShowThePictureBelowAndFramesAreClippedToTheCanvas) {
    Animation a;
    a.width = 3;
    a.height = 3;
    a.palette = kPalette;
    a.frames.push_back(Solid(3, 3, 1));
    Frame over = Solid(3, 3, 3);
    // Row 1, column 1 of a 3 x 3 frame is index 1 * 3 + 1 = 4. Since index 0 is then named as
    // transparent, this pixel is skipped and not painted black.
    over.indices[4] = 0;  // the centre
    over.transparent = 0;
    a.frames.push_back(over);
    // The frame spans columns and rows 2 to 5 on a canvas that ends at 2, so (2, 2) is the one
    // pixel left after clipping.
    Frame outside = Solid(4, 4, 2);  // from (2, 2), mostly off the canvas
    outside.left = 2;
    outside.top = 2;
    a.frames.push_back(outside);
    GifDecoded d = DecodeGif(gif_writer::Encode(a));
    ASSERT_EQ(d.frames.size(), 3u) << d.error;
    EXPECT_EQ(Pixel(d.frames[1], 1, 1), kRed);
    EXPECT_EQ(Pixel(d.frames[1], 0, 0), kBlue);
    EXPECT_EQ(Pixel(d.frames[2], 2, 2), kGreen);
    EXPECT_EQ(Pixel(d.frames[2], 1, 1), kRed);
}

TEST(GifDecoderTest, InterlacedRowsLandInTheirPlaces) {
    Animation a;
    a.width = 1;
    a.height = 10;
    a.palette = kPalette;
    Frame f = Solid(1, 10, 0);
    // The indices are given in display order, row y taking colour y % 4. Interlacing stores ten
    // rows as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9, which reaches all four passes.
    for (int y = 0; y < 10; ++y)
        f.indices[static_cast<size_t>(y)] = static_cast<uint8_t>(y % 4);
    f.interlaced = true;
    a.frames.push_back(f);
    GifDecoded d = DecodeGif(gif_writer::Encode(a));
    ASSERT_EQ(d.frames.size(), 1u) << d.error;
    // An alpha of 0 would mean a row that was never written. Palette black is opaque, so rows 0, 4
    // and 8 pass too.
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(Pixel(d.frames[0], 0, y)[3] == 0 ? 0 : 1, 1) << y;
    // These rows show a decoder that keeps the stored order: row 1 would get row 8's black, row 6
    // would get row 3's blue, and row 7 would get row 5's red.
    EXPECT_EQ(Pixel(d.frames[0], 0, 1), kRed);
    EXPECT_EQ(Pixel(d.frames[0], 0, 6), kGreen);
    EXPECT_EQ(Pixel(d.frames[0], 0, 7), kBlue);
}

// The pixel limit binds long before the frame limit on big pictures: 2048 x 2048 is 4 Mi pixels,
// so 64 Mi holds 16 such frames.
TEST(GifDecoderTest, TheDefaultLimitsAre2048Squared1000FramesAnd64MiPixels) {
    GifLimits limits;
    EXPECT_EQ(limits.maxSide, 2048);
    EXPECT_EQ(limits.maxFrames, 1000);
    EXPECT_EQ(limits.maxPixels, 64 * 1024 * 1024);
}

TEST(GifDecoderTest, FilesPastTheLimitsAreRefused) {
    // Canvas and frame sizes are separate arguments, so a case can break one limit while the other
    // size stays small.
    auto canvas = [](int w, int h, int frames, Frame frame) {
        Animation a;
        a.width = w;
        a.height = h;
        a.palette = kPalette;
        for (int i = 0; i < frames; ++i)
            a.frames.push_back(frame);
        return gif_writer::Encode(a);
    };
    struct Case {
        const char* name;
        std::string bytes;
        GifLimits limits;
        const char* reason;
    };
    // The budget counts the whole canvas for each frame, not the patch that is drawn: the frames
    // are 1 x 1, yet four of them use 4 * 25 = 100, and a fifth would need 125.
    GifLimits tight;
    tight.maxPixels = 100;  // four frames of 5 x 5
    const std::vector<Case> cases = {
        {"wider than 2048", canvas(2049, 1, 1, Solid(1, 1, 1)), {}, "past the limit"},
        {"taller than 2048", canvas(1, 2049, 1, Solid(1, 1, 1)), {}, "past the limit"},
        {"1001 frames", canvas(1, 1, 1001, Solid(1, 1, 1)), {}, "more than 1000 frames"},
        {"a frame wider than 2048", canvas(4, 4, 1, Solid(2049, 1, 1)), {}, "a frame of 2049x1"},
        {"more pixels than allowed", canvas(5, 5, 5, Solid(1, 1, 1)), tight, "more than 100 pixels"},
        {"no picture", canvas(0, 0, 1, Solid(1, 1, 1)), {}, "the picture is 0x0"},
        {"no frames", canvas(4, 4, 0, Solid(1, 1, 1)), {}, "no frames"},
    };
    // A refusal must give both an empty frame list and a reason. The reason is matched as a piece
    // of the error, so the wording around it may change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifDecoded d = DecodeGif(c.bytes, c.limits);
        EXPECT_TRUE(d.frames.empty());
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << d.error;
    }
    // The limits are inclusive: a picture exactly 2048 wide, exactly 1000 frames, and exactly 100
    // pixels under the tight budget all decode in full.
    EXPECT_EQ(DecodeGif(canvas(2048, 1, 1, Solid(1, 1, 1))).frames.size(), 1u);
    EXPECT_EQ(DecodeGif(canvas(1, 1, 1000, Solid(1, 1, 1))).frames.size(), 1000u);
    EXPECT_EQ(DecodeGif(canvas(5, 5, 4, Solid(1, 1, 1)), tight).frames.size(), 4u);
}

// Every cut of a good file, and bytes that are not a GIF at all, answer an error and no frames.
TEST(GifDecoderTest, DamagedFilesAnswerAnErrorNotACrash) {
    std::string good = ThreeFrames(2);
    // The longest prefix tried lacks the last two bytes. A file that lacks only its final byte,
    // the GIF trailer, is not covered by this rule.
    for (size_t n = 0; n + 1 < good.size(); ++n) {
        GifDecoded d = DecodeGif(std::string_view(good).substr(0, n));
        EXPECT_TRUE(d.frames.empty()) << n;
        EXPECT_FALSE(d.error.empty()) << n;
    }
    for (std::string bad : {std::string(), std::string("GIF89a"), std::string("\x89PNG\r\n\x1a\n", 8),
                            std::string(1000, '\xff')}) {
        GifDecoded d = DecodeGif(bad);
        EXPECT_TRUE(d.frames.empty());
        EXPECT_FALSE(d.error.empty());
    }
    // Byte 10 follows the 6-byte signature and the two 2-byte sizes. Its top bit announces the
    // global palette, so zero removes it and the frames have no colours to look up.
    std::string noPalette = good;
    noPalette[10] = 0;  // the global palette flag gone, and no frame has its own
    EXPECT_FALSE(DecodeGif(noPalette).error.empty());
}

// Puts one GifImage and the Image it draws on into a running scene, with assets read from a
// temporary folder and log lines collected. Tests write files first, start a load, step frames
// until it ends, and then look at the state, the shown frame and the log.
class GifImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reader is static and so shared by all GifImage objects. It is saved here because the
        // replacement captures this fixture and must not outlive it.
        previousReader = GifImage::readStreamingAsset;
        GifImage::readStreamingAsset = [this](const std::string& name, size_t maxBytes) {
            return engine::ReadFileText(dir.path() / name, maxBytes);
        };
        previousSink =
            engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        // The raw pointers taken below stay good after the node is handed to the scene: moving the
        // unique_ptr changes the owner, not the node's address.
        auto holder = std::make_unique<engine::Node>("Gif");
        image = &holder->Add<engine::Image>();
        gif = &holder->Add<GifImage>();
        gif->m_rawImage = image;
        eng.scene().root().AddChild(std::move(holder));
    }
    // Both replaced hooks capture the fixture, so they are put back before its members are
    // destroyed. Otherwise a log line or an asset read in a later test would reach a dead object.
    void TearDown() override {
        engine::SetLogSink(previousSink);
        GifImage::readStreamingAsset = previousReader;
    }
    // Binary mode keeps image bytes from being translated as line ends. The stream is a temporary,
    // closed at the end of the statement, so the file is complete before anything reads it.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    // Each step is 1/64 s, a power of two and so exact in a float: 64 steps are one second, and a
    // delay of 0.25 s is 16 steps.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            eng.Frame(kFrame);
    }
    // Frames until the state leaves Loading; fails after a second.
    void LoadUntilDone() {
        for (int i = 0; i < 60 && gif->nowState == GifImage::State::Loading; ++i)
            Step();
        // A failed ASSERT leaves only this helper, not the test that called it, so tests check the
        // resulting state themselves afterwards.
        ASSERT_NE(gif->nowState, GifImage::State::Loading);
    }
    // The frame on the image, -1 for none.
    int Shown() const {
        // Compares texture identity, not pixels, so two frames of equal content still count as
        // different.
        for (size_t i = 0; i < gif->m_gifTextureList.size(); ++i)
            if (image->texture == gif->m_gifTextureList[i].texture)
                return static_cast<int>(i);
        return -1;
    }
    // Searches everything logged since SetUp. The list is never cleared, so a check proves
    // something about the latest call only if no earlier one in the test logged the same text.
    bool Logged(const std::string& piece) const {
        for (const auto& line : log)
            if (line.find(piece) != std::string::npos)
                return true;
        return false;
    }

    // A tenth of a second is six frames of 1/60 s; 0.125 s steps keep the frame times exact.
    static constexpr float kFrame = 1.0f / 64;
    // Declared before the engine and so destroyed after it: the folder outlives whatever the
    // engine still holds.
    TempDir dir;
    engine::Engine eng{engine::EngineConfig{}};
    // Neither pointer owns anything: the node in the scene holds both components.
    engine::Image* image = nullptr;
    GifImage* gif = nullptr;
    std::vector<std::string> log;
    engine::LogSink previousSink;
    GifImage::AssetReader previousReader;
};

TEST_F(GifImageTest, ThreeFramesWithLoopCountTwoShowTwiceAndStopReadyOnTheLast) {
    Write("three.gif", ThreeFrames(2, {25, 25, 25}));
    gif->SetGifFromUrl("three.gif");
    EXPECT_EQ(gif->nowState, GifImage::State::Loading);
    LoadUntilDone();
    ASSERT_EQ(gif->nowState, GifImage::State::Ready);
    EXPECT_EQ(gif->loopCount, 2);
    EXPECT_EQ(gif->width, 4);
    gif->Play();
    // The list starts with what Play itself put up, before any step. The expected leading 0
    // therefore also says that the first frame shows at once.
    std::vector<int> shown{Shown()};
    // Two rounds of three 0.25 s frames take 1.5 s, or 96 steps. The loop runs 192, so an extra
    // round or a picture removed after the end would add entries to the list.
    for (int i = 0; i < 64 * 3; ++i) {
        Step();
        if (Shown() != shown.back())
            shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(gif->nowState, GifImage::State::Ready);
    EXPECT_EQ(Shown(), 2);
}

// Decoded at once, the asset is ready in the same frame with the frames a whole decode makes; a missing
// or broken one leaves nothing and says why.
TEST_F(GifImageTest, AnAssetDecodedNowIsReadyAtOnceOrLeavesNothing) {
    const std::string bytes = ThreeFrames(2, {25, 25, 25});
    Write("three.gif", bytes);
    Write("broken.gif", bytes.substr(0, 20));
    ASSERT_TRUE(gif->SetGifFromAssetNow("three.gif"));
    EXPECT_EQ(gif->nowState, GifImage::State::Ready);
    EXPECT_EQ(gif->loopCount, 2);
    GifDecoded whole = DecodeGif(bytes);
    ASSERT_EQ(gif->m_gifTextureList.size(), whole.frames.size());
    for (size_t i = 0; i < whole.frames.size(); ++i)
        EXPECT_EQ(gif->m_gifTextureList[i].texture->pixels(), whole.frames[i].texture->pixels());
    // The three frames decoded above are still held when the first name is tried, so an empty list
    // shows that a failed load also drops the previous animation.
    for (const char* name : {"missing.gif", "broken.gif"}) {
        EXPECT_FALSE(gif->SetGifFromAssetNow(name)) << name;
        EXPECT_EQ(gif->nowState, GifImage::State::None) << name;
        EXPECT_TRUE(gif->m_gifTextureList.empty()) << name;
        EXPECT_TRUE(Logged(name)) << name;
    }
}

// A large animation is decoded a slice a frame: it becomes ready some frames later, the same frames as a
// decode in one go, and no frame decodes more than its slice.
TEST_F(GifImageTest, ALargeAnimationIsDecodedASliceAFrame) {
    Animation a;
    a.width = 512;
    a.height = 512;
    a.palette = kPalette;
    for (int i = 0; i < 4; ++i)
        a.frames.push_back(Solid(512, 512, static_cast<uint8_t>(i % 3 + 1)));
    const std::string bytes = gif_writer::Encode(a);
    Write("large.gif", bytes);
    gif->SetGifFromUrl("large.gif");
    // Counts the steps spent loading. The cap of 600 turns a load that never finishes into a
    // failed assertion instead of a hang.
    int frames = 0;
    while (gif->nowState == GifImage::State::Loading && frames < 600) {
        Step();
        ++frames;
    }
    ASSERT_EQ(gif->nowState, GifImage::State::Ready);
    // Four frames of 512x512 read in rows: at least as many slices as their pixels fill.
    EXPECT_GE(frames, int64_t{4} * 512 * 512 / GifImage::kDecodePixelsPerFrame);
    GifDecoded whole = DecodeGif(bytes);
    ASSERT_EQ(gif->m_gifTextureList.size(), whole.frames.size());
    for (size_t i = 0; i < whole.frames.size(); ++i)
        EXPECT_EQ(gif->m_gifTextureList[i].texture->pixels(), whole.frames[i].texture->pixels());

    // The same decoder driven by hand: Step answers true while work is left, and Take is called
    // once it has answered false.
    GifDecoder slices(bytes);
    int steps = 0;
    while (slices.Step(1000))
        ++steps;
    // Rows are read whole, so a budget of 1000 is used up only after the second row, at 1024
    // pixels. The four frames have 2048 rows, which makes at least 1024 steps.
    EXPECT_GE(steps, 4 * 512 / 2);  // a slice of 1000 pixels reads two rows of 512
    EXPECT_EQ(slices.Take().frames.size(), 4u);
}

TEST_F(GifImageTest, LoopCountZeroPlaysWithoutEnd) {
    Write("endless.gif", ThreeFrames(0));
    gif->SetGifFromUrl("endless.gif");
    LoadUntilDone();
    gif->Play();
    int changes = 0;
    int last = Shown();
    // These 1280 steps are 20 s, room for about 200 changes. A 0.1 s frame is 6.4 steps; even if
    // each were rounded up to 7, about 182 changes would come, still above the bound.
    for (int i = 0; i < 64 * 20; ++i) {
        Step();
        changes += Shown() != last;
        last = Shown();
    }
    EXPECT_EQ(gif->nowState, GifImage::State::Playing);
    EXPECT_GT(changes, 150);  // 20 s of 0.1 s frames
}

TEST_F(GifImageTest, PlayWhileLoadingWarnsAndChangesNothing) {
    Write("three.gif", ThreeFrames(1));
    gif->SetGifFromUrl("three.gif");
    // No step has run since the load began, so the state is certain to be Loading here.
    gif->Play();
    EXPECT_TRUE(Logged("State is not READY."));
    EXPECT_EQ(gif->nowState, GifImage::State::Loading);
    EXPECT_EQ(image->texture, nullptr);
    // The second request is turned down with a warning, and the first load goes on undisturbed to
    // Ready.
    gif->SetGifFromUrl("three.gif");
    EXPECT_TRUE(Logged("--Already loading."));
    LoadUntilDone();
    EXPECT_EQ(gif->nowState, GifImage::State::Ready);
}

TEST_F(GifImageTest, StateChangesFromTheWrongStateWarn) {
    gif->Stop();
    gif->Pause();
    gif->Resume();
    // The full stop matters: "State is not Playing." is not a piece of the longer "Playing and
    // Pause." line, so each of the three checks needs its own message.
    EXPECT_TRUE(Logged("State is not Playing and Pause."));
    EXPECT_TRUE(Logged("State is not Playing."));
    EXPECT_TRUE(Logged("State is not Pause."));
    Write("three.gif", ThreeFrames(0, {25, 25, 25}));
    gif->SetGifFromUrl("three.gif");
    LoadUntilDone();
    gif->Play();
    gif->Pause();
    // One second, four times the 0.25 s delay, so a pause that did not hold would have moved the
    // picture on.
    Step(64);
    EXPECT_EQ(Shown(), 0);  // paused: no frame comes
    gif->Resume();
    // Two steps are about 0.03 s, far less than the 0.25 s delay. Frame 1 can be up already only
    // because the delay ran out during the pause, and the long wait still advances by one frame,
    // not several.
    Step(2);
    EXPECT_EQ(gif->nowState, GifImage::State::Playing);
    EXPECT_EQ(Shown(), 1);
    gif->Clear();
    EXPECT_EQ(gif->nowState, GifImage::State::None);
    EXPECT_EQ(image->texture, nullptr);
    EXPECT_TRUE(gif->m_gifTextureList.empty());
}

TEST_F(GifImageTest, LoadFailuresEndInNoneWithTheirLogLines) {
    // An empty address is refused inside the call, with no Loading state to wait for, unlike the
    // two failures below.
    gif->SetGifFromUrl("");
    EXPECT_TRUE(Logged("--URL is nothing."));
    EXPECT_EQ(gif->nowState, GifImage::State::None);

    gif->SetGifFromUrl("missing.gif");
    LoadUntilDone();
    EXPECT_TRUE(Logged("--File load error."));
    EXPECT_EQ(gif->nowState, GifImage::State::None);

    // This file exists and is read, so the failure comes from decoding and has a different log
    // line from a missing file.
    Write("broken.gif", ThreeFrames(1).substr(0, 40));
    gif->SetGifFromUrl("broken.gif");
    LoadUntilDone();
    EXPECT_TRUE(Logged("--Gif texture get error."));
    EXPECT_EQ(gif->nowState, GifImage::State::None);

    // No earlier call in this test was a Play, so the warning can come only from this one.
    gif->Play();
    EXPECT_TRUE(Logged("State is not READY."));
}

TEST_F(GifImageTest, WithoutAnImagePlayReportsIt) {
    Write("three.gif", ThreeFrames(1));
    gif->SetGifFromUrl("three.gif");
    LoadUntilDone();
    // Taken away only after loading, so the frames are there and the missing image alone stops
    // Play. The animation stays Ready and could be played once an image is set.
    gif->m_rawImage = nullptr;
    gif->Play();
    EXPECT_TRUE(Logged("Raw Image or GIF Texture is nothing."));
    EXPECT_EQ(gif->nowState, GifImage::State::Ready);
}

TEST_F(GifImageTest, AnAddressIsDownloadedAndAFailedDownloadEndsInNone) {
    LoopbackHttpServer server;
    const std::string bytes = ThreeFrames(1);
    server.On("/a.gif", [&bytes](LoopbackHttpServer::Exchange& ex) {
        ex.Send(LoopbackHttpServer::Answer(200, bytes, {}, "image/gif"));
    });
    server.On("/gone.gif", LoopbackHttpServer::Reply(404, "not here"));
    // The failing address comes second, when a finished animation is already held, so it also
    // shows that a failed download does not fall back to the earlier Ready state. LoadUntilDone is
    // not used because its 60 virtual frames can pass before a real thread has answered.
    for (int round = 0; round < 2; ++round) {
        bool good = round == 0;
        gif->SetGifFromUrl(server.Url(good ? "/a.gif" : "/gone.gif"));
        // The download runs on a worker thread: frames go on until it is delivered, within 5 s of real time.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (gif->nowState == GifImage::State::Loading && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            Step();
        }
        EXPECT_EQ(gif->nowState, good ? GifImage::State::Ready : GifImage::State::None);
    }
    EXPECT_TRUE(Logged("--File load error."));
}

// Adds a manager with three players to the scene of GifImageTest. The animations loop without end,
// so a player leaves Playing only when the manager or a test makes it.
class GifPlayManagerTest : public GifImageTest {
  protected:
    void SetUp() override {
        // Must come first: the files, the shared image and the scene used below depend on what the
        // base sets up.
        GifImageTest::SetUp();
        for (const char* name : {"a.gif", "b.gif", "c.gif"})
            Write(name, ThreeFrames(0));
        auto holder = std::make_unique<engine::Node>("GifPlayManager");
        manager = &holder->Add<GifPlayManager>();
        manager->rawImage = image;
        manager->gifNameArr = {"a.gif", "b.gif", "c.gif"};
        // Called to make a player node; each call returns a new one, owned by the caller. The
        // names, image and template are all set before the manager joins the scene.
        manager->gifTemplate = [] {
            auto node = std::make_unique<engine::Node>("GifPlayer");
            node->Add<GifImage>();
            return node;
        };
        eng.scene().root().AddChild(std::move(holder));
        // Gives the three small files time to load, so tests start with all players Ready.
        Step(5);
    }
    // Answers the highest index that is playing, or -1 when none is.
    int Playing() const {
        int playing = -1;
        for (size_t i = 0; i < manager->gifList.size(); ++i)
            if (manager->gifList[i]->nowState == GifImage::State::Playing)
                playing = static_cast<int>(i);
        return playing;
    }
    GifPlayManager* manager = nullptr;
};

TEST_F(GifPlayManagerTest, NextAndPreviousBeforeAnyPlayDoNothing) {
    ASSERT_EQ(manager->gifList.size(), 3u);
    for (GifImage* player : manager->gifList)
        EXPECT_EQ(player->nowState, GifImage::State::Ready);
    // With the index at -1, a plain increment would land on player 0, so staying at -1 shows that
    // the step is ignored until something has been played.
    manager->NextGif();
    manager->PreGif();
    manager->Stop();
    EXPECT_EQ(manager->currGifIndex, -1);
    EXPECT_EQ(Playing(), -1);
}

TEST_F(GifPlayManagerTest, PlayPicksOneAndNextAndPreviousStepWithinTheList) {
    manager->Play();
    ASSERT_GE(manager->currGifIndex, 0);
    EXPECT_EQ(Playing(), manager->currGifIndex);
    // The player that Play picks is not fixed, so the direction is chosen to have room: from 0 go
    // forward, from 1 or 2 go back.
    manager->currGifIndex == 0 ? manager->NextGif() : manager->PreGif();
    int moved = manager->currGifIndex;
    EXPECT_EQ(Playing(), moved);
    for (int i = 0; i < 4; ++i)
        manager->NextGif();  // up to the last, then no further
    EXPECT_EQ(manager->currGifIndex, 2);
    EXPECT_EQ(Playing(), 2);
    // Four steps back from 2 would end on 1 if the list wrapped round (1, 0, 2, 1). Ending on 0
    // shows that it stops at the first.
    for (int i = 0; i < 4; ++i)
        manager->PreGif();
    EXPECT_EQ(manager->currGifIndex, 0);
    EXPECT_EQ(Playing(), 0);
    manager->Stop();
    EXPECT_EQ(Playing(), -1);
}

TEST_F(GifPlayManagerTest, ALaterCopyRemovesItself) {
    auto holder = std::make_unique<engine::Node>("GifPlayManager2");
    auto& copy = holder->Add<GifPlayManager>();
    eng.scene().root().AddChild(std::move(holder));
    // No frame has run since the second manager joined, and Instance still names the first one, so
    // the later copy never takes its place.
    EXPECT_EQ(GifPlayManager::Instance, manager);
    EXPECT_NE(&copy, manager);
}

}  // namespace
}  // namespace OstraLib
