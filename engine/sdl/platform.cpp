/*
 * Answers platform questions through SDL, the environment and the file system, with compile-time
 * branches for Android and Emscripten. The functions keep no state of their own, but
 * SetWindowHints and LogThroughSdl change process-wide settings in SDL and the log. ChooseRenderer
 * relies on GpuMissing, which exists only in desktop builds.
 */
#include "engine/sdl/platform.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine::platform {
namespace {

#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
bool GpuMissing() {
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && *forced != '0')
        return true;
    // With an error code a missing /dev/dri gives an empty loop instead of an exception, and so
    // counts as no GPU. Nodes such as renderD128 count; card0 alone does not.
    std::error_code ec;
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", ec))
        if (node.path().filename().string().rfind("renderD", 0) == 0)
            return false;
    return true;
}
#endif

}  // namespace

std::filesystem::path DataFolder() {
    // No organisation: the folder is the game's own, as it always was.
    if (char* path = SDL_GetPrefPath("", "lumatile")) {
        std::filesystem::path folder(path);
        SDL_free(path);
        return folder.parent_path();  // without the trailing separator
    }
    // Unlike SDL's folder, this one is only named here, not created.
    return std::filesystem::current_path() / "lumatile-data";
}

std::string PreferredLanguage() {
    std::string language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with a null language, so an empty list is caught here.
        if (locales[0].language)
            language = locales[0].language;
        SDL_free(locales);
    }
    return language;
}

Renderer ChooseRenderer() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    return Renderer::Accelerated;
#else
    // SDL_RENDER_DRIVER still picks a renderer by name.
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    return !(named && *named) && GpuMissing() ? Renderer::Software : Renderer::Accelerated;
#endif
}

void SetWindowHints() {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void LogThroughSdl() {
    SetLogSink([](LogLevel level, std::string_view line) {
        SDL_LogPriority priority = level == LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                   : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                : SDL_LOG_PRIORITY_INFO;
        // The view need not end in a null, so its length goes along; the fixed format keeps
        // percent signs in the line literal.
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s", static_cast<int>(line.size()),
                       line.data());
    });
}

}  // namespace engine::platform
