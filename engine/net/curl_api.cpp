/*
 * Fills a table with libcurl's functions, either from a shared library opened at run time or, with
 * LUMATILE_CURL_LINKED, from the one linked in. Both ways run curl_global_init before they give
 * the table out, so whoever holds one can start transfers. On failure they return null and set
 * error to a text that starts with kUnavailable; on success they leave error alone. Curl picks the
 * way at build time and goes through LoadedOnce.
 */
#include "engine/net/curl_api.h"

#include <memory>

#include "engine/core/loaded_library.h"

namespace engine::net {
namespace {

constexpr const char* kUnavailable = "web requests unavailable: ";

}  // namespace

std::unique_ptr<const CurlApi> LoadCurlFrom(const char* library, std::string& error) {
    std::string why;
    void* handle = OpenLibrary(library, why);
    if (!handle) {
        error = kUnavailable + why;
        return nullptr;
    }
    auto api = std::make_unique<CurlApi>();
    // Gathers the symbols that were not found, so a single test after the last one covers the
    // whole table and a partly filled table is never returned.
    std::string missing;
    TakeSymbol(handle, "curl_global_init", api->global_init, missing);
    TakeSymbol(handle, "curl_easy_init", api->easy_init, missing);
    TakeSymbol(handle, "curl_easy_cleanup", api->easy_cleanup, missing);
    TakeSymbol(handle, "curl_easy_setopt", api->easy_setopt, missing);
    TakeSymbol(handle, "curl_easy_perform", api->easy_perform, missing);
    TakeSymbol(handle, "curl_easy_getinfo", api->easy_getinfo, missing);
    TakeSymbol(handle, "curl_easy_strerror", api->easy_strerror, missing);
    TakeSymbol(handle, "curl_url", api->url, missing);
    TakeSymbol(handle, "curl_url_cleanup", api->url_cleanup, missing);
    TakeSymbol(handle, "curl_url_set", api->url_set, missing);
    TakeSymbol(handle, "curl_url_get", api->url_get, missing);
    TakeSymbol(handle, "curl_free", api->free, missing);
    if (!missing.empty()) {
        error = kUnavailable + std::string(library) + " has no " + missing;
        dlclose(handle);
        return nullptr;
    }
    if (CURLcode code = api->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        // The message lives inside the library, so it is copied into error before dlclose can
        // unmap it.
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
    // Filled by position: the order here has to follow the members of CurlApi.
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
#ifdef LUMATILE_CURL_LINKED
    return LoadedOnce<CurlApi>(LinkedCurl, error);
#else
    // Binds the library name chosen by the build, which leaves a loader of the same shape as
    // LinkedCurl.
    return LoadedOnce<CurlApi>([](std::string& why) { return LoadCurlFrom(LUMATILE_CURL_LIBRARY, why); },
                               error);
#endif
}

}  // namespace engine::net
