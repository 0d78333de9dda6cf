// Fuzz target: any bytes through the cloud byte form's reader; a value it accepts must write out and read
// back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    OstraLib::NrbfDecoded decoded = OstraLib::DecodeNrbf(bytes);
    if (decoded.value.has_value() == !decoded.error.empty())
        std::abort();
    if (decoded.value) {
        std::string written = OstraLib::EncodeNrbf(*decoded.value);
        OstraLib::NrbfDecoded back = OstraLib::DecodeNrbf(written);
        if (!back.value || OstraLib::EncodeNrbf(*back.value) != written)
            std::abort();
    }
    return 0;
}
