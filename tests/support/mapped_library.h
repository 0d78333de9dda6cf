// Whether this process has a library of that name mapped, for the libraries loaded at their first use.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

inline bool LibraryMapped(std::string_view name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos)
            return true;
    return false;
}
