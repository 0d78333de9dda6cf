// The plain-name rule for file names that come from outside.
#include "services/plain_file_name.h"

#include <algorithm>

namespace OstraLib {

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPlainFileName || name == ".")
        return false;
    if (name.find("..") != std::string_view::npos)
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return c >= 0x20 && c < 0x7F && c != '/' && c != '\\'; });
}

}  // namespace OstraLib
