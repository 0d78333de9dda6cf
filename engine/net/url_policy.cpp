#include "engine/net/url_policy.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine::net {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::string Part(CURLU* u, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text)
        return {};
    std::string out(text);
    curl_free(text);
    return out;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]" || host == "::1")
        return true;
    // A dotted quad whose first part is 127.
    int parts = 0;
    size_t i = 0;
    while (i <= host.size()) {
        size_t end = host.find('.', i);
        if (end == std::string_view::npos)
            end = host.size();
        std::string_view part = host.substr(i, end - i);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit))
            return false;
        int value = std::stoi(std::string(part));
        if (value > 255 || (parts == 0 && value != 127))
            return false;
        ++parts;
        i = end + 1;
    }
    return parts == 4;
}

std::string UrlRefusal(std::string_view url) {
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u)
        return "out of memory";
    // Only absolute URLs with a scheme written out; nothing is guessed.
    if (curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return "not a valid URL";
    std::string scheme = Lower(Part(u.get(), CURLUPART_SCHEME));
    std::string host = Lower(Part(u.get(), CURLUPART_HOST));
    if (scheme == "https")
        return host.empty() ? "no host" : "";
    if (scheme == "http")
        return IsLoopbackHost(host) ? "" : "plain http outside the loopback";
    return "scheme " + scheme + " is not allowed";
}

}  // namespace engine::net
