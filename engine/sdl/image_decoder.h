// Decoding PNG, JPEG and GIF bytes into run-time pictures with SDL_image, for the engine's decodeImage.
#pragma once

namespace engine {

class Engine;

// Sets engine.decodeImage. The program does it at start-up; tests that decode pictures do it too.
void InstallImageDecoder(Engine& engine);

}  // namespace engine
