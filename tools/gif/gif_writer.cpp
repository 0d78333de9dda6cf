// Writing GIF files: header, global palette, the loop block, and per frame its control block and data.
#include "tools/gif/gif_writer.h"

#include <algorithm>
#include <utility>

namespace gif_writer {
namespace {

void Put16(std::string& out, int v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Packs codes low bit first and cuts them into sub-blocks of at most 255 bytes.
class CodeWriter {
  public:
    void Put(int code, int width) {
        bits_ |= static_cast<uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void Finish(std::string& out) {
        if (count_ > 0)
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
        for (size_t at = 0; at < bytes_.size(); at += 255) {
            size_t n = std::min<size_t>(255, bytes_.size() - at);
            out.push_back(static_cast<char>(n));
            out.append(bytes_, at, n);
        }
        out.push_back(0);
    }

  private:
    uint32_t bits_ = 0;
    int count_ = 0;
    std::string bytes_;
};

// Every index is sent as a code of its own at 9 bits, with a clear code before the decoder's table would
// need a tenth bit.
void PutPixels(std::string& out, const std::vector<uint8_t>& indices) {
    constexpr int kMinCodeSize = 8;
    constexpr int kClear = 1 << kMinCodeSize;
    constexpr int kEnd = kClear + 1;
    constexpr int kWidth = kMinCodeSize + 1;
    constexpr int kCodesPerClear = 250;
    out.push_back(static_cast<char>(kMinCodeSize));
    CodeWriter codes;
    int sinceClear = kCodesPerClear;
    for (uint8_t index : indices) {
        if (sinceClear == kCodesPerClear) {
            codes.Put(kClear, kWidth);
            sinceClear = 0;
        }
        codes.Put(index, kWidth);
        ++sinceClear;
    }
    codes.Put(kEnd, kWidth);
    codes.Finish(out);
}

// The rows in pass order: every eighth from 0, every eighth from 4, every fourth from 2, every second from 1.
std::vector<uint8_t> Interlaced(const Frame& f) {
    std::vector<uint8_t> rows;
    for (auto [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int y = start; y < f.height; y += step)
            rows.insert(rows.end(), f.indices.begin() + y * f.width, f.indices.begin() + (y + 1) * f.width);
    return rows;
}

}  // namespace

std::string Encode(const Animation& a) {
    std::string out = "GIF89a";
    Put16(out, a.width);
    Put16(out, a.height);
    int bits = 1;
    while ((1 << bits) < static_cast<int>(a.palette.size()) && bits < 8)
        ++bits;
    out.push_back(static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1)));  // a global palette
    out.push_back(0);                                                         // background colour
    out.push_back(0);                                                         // no aspect ratio
    for (int i = 0; i < (1 << bits); ++i) {
        std::array<uint8_t, 3> c =
            i < static_cast<int>(a.palette.size()) ? a.palette[i] : std::array<uint8_t, 3>{};
        out.append(reinterpret_cast<const char*>(c.data()), 3);
    }
    if (a.loopCount >= 0) {
        out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
        Put16(out, a.loopCount);
        out.push_back(0);
    }
    for (const Frame& f : a.frames) {
        out += "\x21\xF9\x04";
        out.push_back(static_cast<char>(((f.disposal & 7) << 2) | (f.transparent >= 0 ? 1 : 0)));
        Put16(out, f.delayHundredths);
        out.push_back(static_cast<char>(f.transparent >= 0 ? f.transparent : 0));
        out.push_back(0);
        out.push_back(0x2C);
        Put16(out, f.left);
        Put16(out, f.top);
        Put16(out, f.width);
        Put16(out, f.height);
        out.push_back(static_cast<char>(f.interlaced ? 0x40 : 0));  // no local palette
        PutPixels(out, f.interlaced ? Interlaced(f) : f.indices);
    }
    out.push_back(0x3B);
    return out;
}

}  // namespace gif_writer
