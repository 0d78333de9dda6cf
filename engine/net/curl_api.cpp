#include "engine/net/curl_api.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace engine::net {
namespace {

constexpr const char* kUnavailable = "web requests unavailable: ";

template <class F>
bool Take(void* library, const char* name, F& into, std::string& missing) {
    into = reinterpret_cast<F>(dlsym(library, name));
    if (!into && missing.empty())
        missing = name;
    return into != nullptr;
}

}  // namespace

std::unique_ptr<const CurlApi> LoadCurlFrom(const char* library, std::string& error) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = kUnavailable + std::string(why ? why : library);
        return nullptr;
    }
    auto api = std::make_unique<CurlApi>();
    std::string missing;
    Take(handle, "curl_global_init", api->global_init, missing);
    Take(handle, "curl_easy_init", api->easy_init, missing);
    Take(handle, "curl_easy_cleanup", api->easy_cleanup, missing);
    Take(handle, "curl_easy_setopt", api->easy_setopt, missing);
    Take(handle, "curl_easy_perform", api->easy_perform, missing);
    Take(handle, "curl_easy_getinfo", api->easy_getinfo, missing);
    Take(handle, "curl_easy_strerror", api->easy_strerror, missing);
    Take(handle, "curl_url", api->url, missing);
    Take(handle, "curl_url_cleanup", api->url_cleanup, missing);
    Take(handle, "curl_url_set", api->url_set, missing);
    Take(handle, "curl_url_get", api->url_get, missing);
    Take(handle, "curl_free", api->free, missing);
    if (!missing.empty()) {
        error = kUnavailable + std::string(library) + " has no " + missing;
        dlclose(handle);
        return nullptr;
    }
    if (CURLcode code = api->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        error = kUnavailable + std::string(api->easy_strerror(code));
        dlclose(handle);
        return nullptr;
    }
    // The handle is never closed: libcurl's global state is not meant to be unloaded.
    return api;
}

#ifdef LUMATILE_CURL_LINKED

// The linked library's own functions, initialised at the first request.
std::unique_ptr<const CurlApi> LinkedCurl(std::string& error) {
    auto api = std::make_unique<CurlApi>(CurlApi{curl_global_init, curl_easy_init, curl_easy_cleanup,
                                                 curl_easy_setopt, curl_easy_perform, curl_easy_getinfo,
                                                 curl_easy_strerror, curl_url, curl_url_cleanup, curl_url_set,
                                                 curl_url_get, curl_free});
    if (CURLcode code = api->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        error = kUnavailable + std::string(api->easy_strerror(code));
        return nullptr;
    }
    return api;
}

#endif

const CurlApi* Curl(std::string& error) {
    static std::once_flag once;
    static std::unique_ptr<const CurlApi> api;
    static std::string failure;
#ifdef LUMATILE_CURL_LINKED
    std::call_once(once, [] { api = LinkedCurl(failure); });
#else
    std::call_once(once, [] { api = LoadCurlFrom(LUMATILE_CURL_LIBRARY, failure); });
#endif
    if (!api)
        error = failure;
    return api.get();
}

}  // namespace engine::net
