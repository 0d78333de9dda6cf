// The cloud byte form of one saved value: a stream of the published binary object-serialisation format
// (MS-NRBF) holding a single boxed Int32, a boxed Single or a String.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace OstraLib {

using NrbfValue = std::variant<int32_t, float, std::string>;

// A decoded value, or why the bytes are not one.
struct NrbfDecoded {
    std::optional<NrbfValue> value;
    std::string error;  // empty when value is set
};

// Header, one object record, message end: the bytes the reference serializer writes for the value.
std::string EncodeNrbf(const NrbfValue& value);

// Reads exactly the streams EncodeNrbf writes. Anything else (another record, a length past the end, bytes
// after the message end) answers an error; nothing is allocated beyond the size of the input.
NrbfDecoded DecodeNrbf(std::string_view bytes);

}  // namespace OstraLib
