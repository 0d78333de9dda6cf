// Libraries the game loads only when it first needs them: opened by name, their functions taken into a
// table, the table made once for the whole process.
#pragma once

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <string>

namespace engine {

// The library of this name, loaded for the rest of the process; null with `error` set to why not.
inline void* OpenLibrary(const char* library, std::string& error) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : library;
    }
    return handle;
}

// Points `into` at the library's function `name`; the first name it lacks is kept in `missing`.
template <class F>
bool TakeSymbol(void* library, const char* name, F& into, std::string& missing) {
    into = reinterpret_cast<F>(dlsym(library, name));
    if (!into && missing.empty())
        missing = name;
    return into != nullptr;
}

// The table `load` makes, made once for the whole process from any thread: the same one, or null with
// the same `error`, in every call.
template <class Api>
const Api* LoadedOnce(std::unique_ptr<const Api> (*load)(std::string&), std::string& error) {
    static std::once_flag once;
    static std::unique_ptr<const Api> api;
    static std::string failure;
    std::call_once(once, [load] { api = load(failure); });
    if (!api)
        error = failure;
    return api.get();
}

}  // namespace engine
