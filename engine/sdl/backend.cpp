/*
 * Headless takes only the picture size; the window is handed all the options and may come back
 * null.
 */
#include "engine/sdl/backend.h"

#include "engine/headless/headless_backend.h"
#include "engine/sdl/window_backend.h"

namespace engine {

std::unique_ptr<Backend> CreateBackend(const BackendOptions& options) {
    if (options.headless)
        return std::make_unique<HeadlessBackend>(options.size);
    return WindowBackend::Open(options);
}

}  // namespace engine
