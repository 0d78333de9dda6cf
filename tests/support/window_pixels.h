// What a back end's window shows after a frame, as ARGB pixels row by row (empty when it cannot be read).
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdl/backend.h"

inline std::vector<Uint32> WindowPixels(engine::Backend& backend) {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lumatile_window_" + std::to_string(::getpid()) + ".png");
    std::vector<Uint32> pixels;
    EXPECT_TRUE(backend.SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    std::filesystem::remove(file);
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    for (int y = 0; argb && y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        pixels.insert(pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return pixels;
}
