// Writing and reading the three single-value MS-NRBF streams of the cloud byte form.
#include "services/nrbf.h"

#include <fmt/format.h>

#include <cstring>

namespace OstraLib {
namespace {

// The same bits as another type of the same size (libc++ 13, the browser build's, has no std::bit_cast).
template <class To, class From>
To BitsAs(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    // Copying the bytes keeps the exact bits and, unlike a pointer cast, breaks no aliasing rule.
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

// Record types and primitive types of the format that these streams use.
constexpr uint8_t kSerializedStreamHeader = 0x00;
constexpr uint8_t kSystemClassWithMembersAndTypes = 0x04;
constexpr uint8_t kBinaryObjectString = 0x06;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kBinaryTypePrimitive = 0x00;
constexpr uint8_t kPrimitiveInt32 = 0x08;
constexpr uint8_t kPrimitiveSingle = 0x0B;

constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
// The header's root id names the object that holds the value, so this must stay equal to kRootId.
constexpr int32_t kObjectId = 1;
// Part of the stored form: the reader refuses any other name, so changing it would make earlier
// saves unreadable.
constexpr std::string_view kMemberName = "m_value";

// A length prefix takes at most five bytes of seven bits; the fifth carries only the top bits of 2^31 - 1.
constexpr int kMaxLengthBytes = 5;

// Shifting puts the low byte first whatever the machine's own byte order: 1 becomes 01 00 00 00,
// and -1 becomes four bytes of FF.
void PutInt32(std::string& out, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// The length goes first, seven bits a byte from the low end, with the top bit set while more
// follow: 300 is written AC 02. The loop runs at least once, so an empty string still gets its
// single zero byte.
void PutString(std::string& out, std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        out.push_back(static_cast<char>(n ? b | 0x80 : b));
    } while (n);
    out.append(s);
}

// Writes the class record up to its value. The caller must put the four value bytes directly after
// it.
void PutBoxedPrimitive(std::string& out, std::string_view className, uint8_t primitive) {
    out.push_back(static_cast<char>(kSystemClassWithMembersAndTypes));
    PutInt32(out, kObjectId);
    PutString(out, className);
    PutInt32(out, 1);
    PutString(out, kMemberName);
    out.push_back(static_cast<char>(kBinaryTypePrimitive));
    out.push_back(static_cast<char>(primitive));
}

// Reads the input front to back; every read checks what is left first, and the first failure sticks.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : rest_(bytes), size_(bytes.size()) {}

    // An empty error means no failure so far. Fail always adds the position, so even an empty
    // reason would leave a text that is not empty.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return rest_.empty(); }
    size_t offset() const { return size_ - rest_.size(); }

    void Fail(std::string why) {
        // Only the first reason is kept, because later ones would merely follow from it.
        if (error_.empty())
            error_ = fmt::format("{} (at byte {})", why, offset());
    }

    std::optional<uint8_t> Byte() {
        if (failed())
            return std::nullopt;
        if (rest_.empty()) {
            Fail("the stream ends early");
            return std::nullopt;
        }
        auto b = static_cast<uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }

    std::optional<int32_t> Int32() {
        if (failed())
            return std::nullopt;
        if (rest_.size() < 4) {
            Fail("the stream ends inside a 4-byte value");
            return std::nullopt;
        }
        uint32_t u = 0;
        // The inner cast to uint8_t matters where char is signed: the byte 0x80 would otherwise
        // widen to 0xFFFFFF80 and spoil the higher bytes.
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(rest_[static_cast<size_t>(i)])) << (8 * i);
        rest_.remove_prefix(4);
        return static_cast<int32_t>(u);
    }

    // The length is checked against the bytes left before anything is copied.
    std::optional<std::string> String() {
        uint64_t length = 0;
        for (int i = 0;; ++i) {
            std::optional<uint8_t> b = Byte();
            if (!b)
                return std::nullopt;
            length |= static_cast<uint64_t>(*b & 0x7F) << (7 * i);
            if (!(*b & 0x80))
                break;
            // Reached only when the byte just read announces another. At i = 4 that would be a
            // sixth, so the prefix is refused and the shift never passes 28.
            if (i + 1 == kMaxLengthBytes) {
                Fail("a string length prefix runs past five bytes");
                return std::nullopt;
            }
        }
        // Five bytes carry 35 bits, up to 34359738367, so a prefix of permitted size can still
        // hold too large a number. That is also why the length is gathered in 64 bits.
        if (length > 0x7FFFFFFFu) {
            Fail(fmt::format("a string length of {} is past the largest a string may have", length));
            return std::nullopt;
        }
        if (length > rest_.size()) {
            Fail(fmt::format("a string of {} bytes runs past the end ({} left)", length, rest_.size()));
            return std::nullopt;
        }
        std::string s(rest_.substr(0, static_cast<size_t>(length)));
        rest_.remove_prefix(static_cast<size_t>(length));
        return s;
    }

    // Reads one byte and fails unless it is `want`.
    void Expect(uint8_t want, std::string_view what) {
        // After a failure Byte answers nothing and no comparison is made, so callers can line up
        // several checks and test for failure once at the end. On a mismatch the byte is already
        // consumed: a wrong first byte is reported at byte 1.
        std::optional<uint8_t> b = Byte();
        if (b && *b != want)
            Fail(fmt::format("{} is {:#04x}, not {:#04x}", what, *b, want));
    }
    void ExpectInt32(int32_t want, std::string_view what) {
        std::optional<int32_t> v = Int32();
        if (v && *v != want)
            Fail(fmt::format("{} is {}, not {}", what, *v, want));
    }

  private:
    std::string_view rest_;
    size_t size_;
    std::string error_;
};

// The boxed primitive's class record after its record type: its class name decides the value's type.
std::optional<NrbfValue> ReadBoxedPrimitive(Reader& in) {
    in.ExpectInt32(kObjectId, "the object id");
    std::optional<std::string> className = in.String();
    if (!className)
        return std::nullopt;
    uint8_t primitive = 0;
    if (*className == "System.Int32") {
        primitive = kPrimitiveInt32;
    } else if (*className == "System.Single") {
        primitive = kPrimitiveSingle;
    } else {
        // Without a known class the kind of value cannot be told, so reading stops here.
        in.Fail(fmt::format("the class \"{}\" is not System.Int32 or System.Single", *className));
        return std::nullopt;
    }
    in.ExpectInt32(1, "the member count");
    std::optional<std::string> member = in.String();
    // A missing name means that String has already recorded the failure, so only a wrong name is
    // reported here.
    if (member && *member != kMemberName)
        in.Fail(fmt::format("the member \"{}\" is not {}", *member, kMemberName));
    in.Expect(kBinaryTypePrimitive, "the member's binary type");
    in.Expect(primitive, "the member's primitive type");
    // Both kinds take four bytes, so one read serves them; a float is then made from the same
    // bits, as 0x3FC00000 is 1.5.
    std::optional<int32_t> raw = in.Int32();
    if (!raw || in.failed())
        return std::nullopt;
    if (primitive == kPrimitiveInt32)
        return NrbfValue{*raw};
    return NrbfValue{BitsAs<float>(*raw)};
}

}  // namespace

// The header takes 17 bytes: one for the record type and four for each number. The text "hi" then
// adds 1 for its record type, 4 for the id, 3 for the string and 1 for the end, 26 in all.
std::string EncodeNrbf(const NrbfValue& value) {
    std::string out;
    out.push_back(static_cast<char>(kSerializedStreamHeader));
    PutInt32(out, kRootId);
    PutInt32(out, kHeaderId);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        PutBoxedPrimitive(out, "System.Int32", kPrimitiveInt32);
        PutInt32(out, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        PutBoxedPrimitive(out, "System.Single", kPrimitiveSingle);
        PutInt32(out, BitsAs<int32_t>(*f));
    } else {
        out.push_back(static_cast<char>(kBinaryObjectString));
        PutInt32(out, kObjectId);
        PutString(out, std::get<std::string>(value));
    }
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

// Demands the same fixed header that EncodeNrbf writes. The reader's failure sticks, so the steps
// run on without a test after each, and the outcome is judged once at the end.
NrbfDecoded DecodeNrbf(std::string_view bytes) {
    Reader in(bytes);
    in.Expect(kSerializedStreamHeader, "the first record type");
    in.ExpectInt32(kRootId, "the root id");
    in.ExpectInt32(kHeaderId, "the header id");
    in.ExpectInt32(kMajorVersion, "the major version");
    in.ExpectInt32(kMinorVersion, "the minor version");
    std::optional<NrbfValue> value;
    if (std::optional<uint8_t> record = in.Byte()) {
        if (*record == kSystemClassWithMembersAndTypes) {
            value = ReadBoxedPrimitive(in);
        } else if (*record == kBinaryObjectString) {
            in.ExpectInt32(kObjectId, "the object id");
            if (std::optional<std::string> s = in.String())
                value = NrbfValue{std::move(*s)};
        } else {
            in.Fail(fmt::format("the object record type {:#04x} is not a boxed value or a string", *record));
        }
    }
    // A value counts only if the end record follows it and nothing comes after that, so a stream
    // cut short or run together with other bytes is refused.
    in.Expect(kMessageEnd, "the record after the value");
    if (!in.failed() && !in.atEnd())
        in.Fail("bytes follow the message end");
    // Tested after everything is read: a value may already have been found, but it is dropped when
    // any check failed.
    if (in.failed())
        return {std::nullopt, in.error()};
    return {std::move(value), {}};
}

}  // namespace OstraLib
