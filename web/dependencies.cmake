# The libraries of the browser build, found in the prefix that tools/web-libs.sh fills (CMAKE_PREFIX_PATH),
# under the names the desktop build gives them, so every target links the same way.
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG through its own stb, yet its package file still asks for libpng: nothing stands for it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GIF REQUIRED)
find_package(CLI11 REQUIRED)
add_library(lumatile_web_sdl INTERFACE)
target_link_libraries(lumatile_web_sdl INTERFACE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
                                                 freetype SDL2::SDL2-static)
add_library(PkgConfig::SDL2 ALIAS lumatile_web_sdl)

# Shared memory for the game's threads (the store's writer, web requests), C++ exceptions, and the tail
# calls that a coroutine's handing on to the next one compiles to.
add_compile_options(-pthread -fexceptions -mtail-call)
# libc++ 13 has coroutines only as std::experimental (engine/routine/coroutine.h takes them), and the
# page's JavaScript in EM_ASM names its arguments $0, $1...
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-pthread -fexceptions -mtail-call)
# A browser has no fontconfig: the bundled fonts draw every text. They are made from the build machine's
# font packages, outside the WebAssembly root that the toolchain confines the searches to.
set(LUMATILE_FONTCONFIG OFF CACHE BOOL "" FORCE)
find_file(LUMATILE_LATIN_FONT Roboto-Medium.ttf PATHS /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
          /usr/share/fonts/truetype/roboto/unhinted NO_CMAKE_FIND_ROOT_PATH)
find_file(LUMATILE_LATIN_BOLD_FONT Roboto-Bold.ttf PATHS /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
          /usr/share/fonts/truetype/roboto/unhinted NO_CMAKE_FIND_ROOT_PATH)
find_file(LUMATILE_CJK_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_CMAKE_FIND_ROOT_PATH)
set(LUMATILE_TESTS OFF CACHE BOOL "" FORCE)
set(LUMATILE_BENCH OFF CACHE BOOL "" FORCE)
