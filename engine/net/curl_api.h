// libcurl loaded at the first request, so a run that asks nothing never maps it or its TLS chain.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine::net {

// The libcurl functions the web layer calls, taken from the library once it is loaded.
struct CurlApi {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_free) free;
};

// Loads the library of this name and initialises it: the table, or null with `error` set to
// "web requests unavailable: " and the reason. A loaded library stays for the rest of the process.
std::unique_ptr<const CurlApi> LoadCurlFrom(const char* library, std::string& error);

// The build's libcurl, loaded once for the whole process from any thread; null with `error` when it
// cannot be, in every call.
const CurlApi* Curl(std::string& error);

}  // namespace engine::net
