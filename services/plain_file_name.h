// The one rule for a name from outside (a list, a download, a caller) becoming a file name in a folder.
#pragma once

#include <string_view>

namespace OstraLib {

// At most this many bytes; longer names are refused rather than cut.
constexpr size_t kMaxPlainFileName = 100;

// A plain name stays inside its folder: not empty, no '/' or '\', no "..", not ".", printable ASCII only
// (no control bytes, no NUL), at most kMaxPlainFileName bytes.
bool IsPlainFileName(std::string_view name);

}  // namespace OstraLib
