// GIF frames from giflib's record-by-record reader, composed into whole pictures.
#include "services/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include <fmt/format.h>

namespace OstraLib {
namespace {

struct Input {
    std::string_view bytes;
    size_t at = 0;
};

// Feeds giflib from memory. It copies no more than is left and answers the count, so giflib sees a
// short read at the end of the bytes. A negative `want` is raised to zero, or the cast to size_t
// would make it huge.
int ReadInput(GifFileType* gif, GifByteType* out, int want) {
    auto* in = static_cast<Input*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(std::max(want, 0)), in->bytes.size() - in->at);
    std::memcpy(out, in->bytes.data() + in->at, n);
    in->at += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

std::string GiflibError(const GifFileType* gif) {
    const char* text = GifErrorString(gif->Error);
    return text ? text : fmt::format("giflib error {}", gif->Error);
}

// The loop count of a "NETSCAPE2.0" application block: its first sub-block is 1, then 16 bits.
struct Extension {
    int code = 0;
    std::vector<std::vector<uint8_t>> blocks;
};

// Hundredths of a second as browsers play them.
float DelaySeconds(int hundredths) {
    return hundredths <= 1 ? 0.1f : static_cast<float>(hundredths) / 100.0f;
}

// Holds the RGBA canvas on which successive frames are drawn. It starts fully transparent, and Add
// must be called in file order because each picture builds on what the frames before it left.
class Composer {
  public:
    Composer(int width, int height)
        : width_(width), height_(height), canvas_(static_cast<size_t>(width) * height * 4, 0) {}

    // Draws one frame of indexed rows (already in top-to-bottom order) at (left, top), clipped to the
    // canvas, and answers the picture as it now shows; then disposes of the frame as asked.
    std::shared_ptr<const engine::Texture2D> Add(const std::vector<uint8_t>& indices, int left, int top,
                                                 int w, int h, const ColorMapObject& colors,
                                                 const GraphicsControlBlock& gcb) {
        std::vector<uint8_t> before;
        // Only this disposal needs the canvas as it was, so other frames are spared the copy.
        if (gcb.DisposalMode == DISPOSE_PREVIOUS)
            before = canvas_;
        // On a canvas 100 wide, a frame 10 wide at left 95 gives x0 = 95 and x1 = 100, so five of
        // its columns are drawn.
        int x0 = std::max(left, 0), x1 = std::min(left + w, width_);
        int y0 = std::max(top, 0), y1 = std::min(top + h, height_);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // The row stride is the frame's full width, not the clipped one, so a frame that
                // is cut off still finds its own pixels.
                int index = indices[static_cast<size_t>(y - top) * w + (x - left)];
                // A pixel skipped here keeps what earlier frames drew. An index past the colour
                // table is skipped too, which keeps the lookup below inside the table.
                if (index == gcb.TransparentColor || index >= colors.ColorCount)
                    continue;
                const GifColorType& c = colors.Colors[index];
                uint8_t* p = &canvas_[(static_cast<size_t>(y) * width_ + x) * 4];
                p[0] = c.Red;
                p[1] = c.Green;
                p[2] = c.Blue;
                p[3] = 255;
            }
        }
        // The texture is made before the disposal, which prepares the canvas for the next frame
        // and must not show in this one.
        auto picture = std::make_shared<const engine::Texture2D>(width_, height_, canvas_);
        // Only the frame's own clipped rectangle is cleared; the rest of the canvas stays.
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = y0; y < y1; ++y)
                std::fill_n(&canvas_[(static_cast<size_t>(y) * width_ + x0) * 4], (x1 - x0) * 4, uint8_t{0});
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
            canvas_ = std::move(before);
        }
        return picture;
    }

  private:
    int width_;
    int height_;
    std::vector<uint8_t> canvas_;
};

// Rows of an interlaced frame come in four passes; this is the picture row of each file row.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // For a height of 10 the passes give rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9, so
    // every row comes exactly once.
    for (auto [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int y = start; y < height; y += step)
            rows.push_back(y);
    return rows;
}

}  // namespace

// `input` views `bytes`, and giflib keeps the address of `input`, so neither may move or change
// once Open has run. `gif` is declared after both and is therefore closed before they are
// destroyed.
struct GifDecoder::State {
    std::string bytes;
    GifLimits limits;
    Input input;
    std::unique_ptr<GifFileType, GifCloser> gif;
    GifDecoded out;
    std::optional<Composer> composer;
    // The settings for the next frame: a graphics control block fills them in ahead of the frame
    // it belongs to.
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    // The size of the whole canvas, which is what each frame costs however small its own rectangle
    // is.
    int64_t framePixels = 0;
    int64_t pixels = 0;
    bool finished = false;
    // The frame being read: its indices and the file rows still to come.
    std::vector<uint8_t> indices;
    std::vector<int> rows;
    size_t nextRow = 0;
    bool inFrame = false;

    // Drops the frames decoded so far, so an error never comes with part of an animation. Setting
    // `finished` stops Step, and the false result lets a caller fail and return in one statement.
    bool Fail(std::string why) {
        out.frames.clear();
        out.error = std::move(why);
        finished = true;
        return false;
    }

    bool Open() {
        input = Input{bytes};
        int openError = 0;
        gif.reset(DGifOpen(&input, ReadInput, &openError));
        if (!gif) {
            const char* text = GifErrorString(openError);
            return Fail(fmt::format("not a GIF file: {}", text ? text : "unknown error"));
        }
        out.width = gif->SWidth;
        out.height = gif->SHeight;
        // Both size checks come before the composer allocates its canvas, which at 2048x2048 takes
        // 16 MiB.
        if (out.width <= 0 || out.height <= 0)
            return Fail(fmt::format("the picture is {}x{}", out.width, out.height));
        if (out.width > limits.maxSide || out.height > limits.maxSide)
            return Fail(fmt::format("the picture is {}x{}, past the limit of {}x{}", out.width, out.height,
                                    limits.maxSide, limits.maxSide));
        framePixels = int64_t{out.width} * out.height;
        composer.emplace(out.width, out.height);
        return true;
    }

    bool ReadExtension() {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
            return Fail("damaged: " + GiflibError(gif.get()));
        bool netscape = false;
        bool first = true;
        // giflib hands over one sub-block at a time, its length in block[0] and its data after
        // that, and a null block ends the extension.
        while (block) {
            int length = block[0];
            if (code == GRAPHICS_EXT_FUNC_CODE && first) {
                if (length < 4 || DGifExtensionToGCB(length, block + 1, &gcb) == GIF_ERROR)
                    return Fail("damaged: a graphics control block is too short");
            } else if (code == APPLICATION_EXT_FUNC_CODE && first) {
                // The length is tested first, so the comparison reads no byte that the block
                // lacks. The flag then lets a later sub-block of the same extension be taken as
                // the loop count.
                netscape = length == 11 && std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
            } else if (netscape && length >= 3 && block[1] == 1) {
                // Low byte first: the bytes 0x2C and 0x01 give 44 + 256 = 300.
                out.loopCount = block[2] | (block[3] << 8);
            }
            first = false;
            if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                return Fail("damaged: " + GiflibError(gif.get()));
        }
        return true;
    }

    // A frame's descriptor, checked against the limits before any of its pixels is read.
    bool BeginFrame() {
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
            return Fail("damaged: " + GiflibError(gif.get()));
        const GifImageDesc& desc = gif->Image;
        if (static_cast<int>(out.frames.size()) >= limits.maxFrames)
            return Fail(fmt::format("more than {} frames", limits.maxFrames));
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > limits.maxSide ||
            desc.Height > limits.maxSide)
            return Fail(fmt::format("a frame of {}x{}", desc.Width, desc.Height));
        // Counted by canvas, since each frame becomes a full picture. With the default limit of
        // 67108864 pixels, a 2048x2048 animation may have 16 frames and is refused at the 17th.
        pixels += framePixels;
        if (pixels > limits.maxPixels)
            return Fail(fmt::format("the frames come to more than {} pixels", limits.maxPixels));
        // ReadRow dereferences one of the two tables, so a frame with neither must stop here.
        if (!desc.ColorMap && !gif->SColorMap)
            return Fail("a frame without a colour table");
        indices.assign(static_cast<size_t>(desc.Width) * desc.Height, 0);
        rows = RowOrder(desc.Height, desc.Interlace);
        nextRow = 0;
        inFrame = true;
        return true;
    }

    // One more row of the frame; the frame is composed once its last row is in. Answers the pixels spent.
    int64_t ReadRow() {
        const GifImageDesc& desc = gif->Image;
        if (nextRow < rows.size()) {
            // Rows are decoded in file order, but each is stored at its place in the picture, so
            // the composer needs to know nothing of interlacing.
            int row = rows[nextRow++];
            if (DGifGetLine(gif.get(), &indices[static_cast<size_t>(row) * desc.Width], desc.Width) ==
                GIF_ERROR)
                Fail("damaged: " + GiflibError(gif.get()));
            // BeginFrame has made sure the width is at least 1, so each row lowers the budget in
            // Step.
            return desc.Width;
        }
        // The frame's own colour table goes before the one shared by the file.
        const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        out.frames.push_back(
            {composer->Add(indices, desc.Left, desc.Top, desc.Width, desc.Height, *colors, gcb),
             DelaySeconds(gcb.DelayTime)});
        // Control settings hold for one frame only; without the reset, the next frame would
        // inherit this one's delay, transparency and disposal.
        gcb = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        inFrame = false;
        return framePixels;
    }

    // The next record outside a frame.
    void ReadRecord() {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
            Fail("damaged: " + GiflibError(gif.get()));
        } else if (type == TERMINATE_RECORD_TYPE) {
            finished = true;
            if (out.frames.empty())
                Fail("no frames");
        } else if (type == EXTENSION_RECORD_TYPE) {
            // The result can be ignored here and below, because a failure has already set
            // `finished`.
            ReadExtension();
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            BeginFrame();
        } else {
            Fail("damaged: an unknown record");
        }
    }
};

// The bytes must be in the state before Open, which takes a view of them. If Open refuses the
// file, the first Step answers false and Take brings the reason.
GifDecoder::GifDecoder(std::string bytes, const GifLimits& limits) : state_(std::make_unique<State>()) {
    state_->bytes = std::move(bytes);
    state_->limits = limits;
    state_->Open();
}

GifDecoder::~GifDecoder() = default;

// The budget is checked between rows, so a call may overrun it by one row or one composed picture.
// Records outside a frame cost nothing. A budget of 1000 with rows of 300 reads four rows.
bool GifDecoder::Step(int64_t budget) {
    State& s = *state_;
    while (!s.finished && budget > 0) {
        if (s.inFrame)
            budget -= s.ReadRow();
        else
            s.ReadRecord();
    }
    return !s.finished;
}

// Call it once, since the result is moved out of the state.
GifDecoded GifDecoder::Take() {
    while (Step(std::numeric_limits<int64_t>::max())) {
    }
    return std::move(state_->out);
}

GifDecoded DecodeGif(std::string_view bytes, const GifLimits& limits) {
    return GifDecoder(std::string(bytes), limits).Take();
}

}  // namespace OstraLib
