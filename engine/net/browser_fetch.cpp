// The transfer through the browser's own fetch, synchronous on the request's worker thread. The browser
// follows redirects itself and keeps a page served over https from loading plain http, so the address rule
// is held for the first address here and for the hops by the browser.
#include <emscripten/fetch.h>

#include <fmt/format.h>

#include <cstring>
#include <string>

#include "engine/net/http_client.h"
#include "engine/net/url_policy.h"

namespace engine::net {

HttpResult Fetch(const HttpRequest& request, const std::atomic<bool>& stop) {
    const std::string& url = request.url;
    if (std::string why = UrlRefusal(url); !why.empty())
        return FailedFetch(HttpError::RefusedUrl, url, "refused address: " + why);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(request.timeout.count());
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch)
        return FailedFetch(HttpError::Transfer, url, "could not start a transfer");
    HttpResult r;
    r.url = url;
    r.status = fetch->status;
    auto bytes = static_cast<size_t>(fetch->numBytes);
    if (stop.load()) {
        r = FailedFetch(HttpError::Stopped, url, "stopped", r.status);
    } else if (fetch->readyState != 4 || fetch->status == 0) {
        // A time-out and a refused connection look alike here: no answer at all.
        r = FailedFetch(HttpError::Connect, url, fmt::format("no answer: {}", fetch->statusText), 0);
    } else if (bytes > request.maxBody) {
        r = FailedFetch(HttpError::BodyTooLarge, url,
                        fmt::format("body larger than {} bytes, cut there", request.maxBody), r.status);
        r.body.assign(fetch->data, request.maxBody);
    } else if (r.status < 200 || r.status >= 300) {
        r.error = HttpError::Status;
        r.body.assign(fetch->data, bytes);
    } else if (request.receive) {
        if (request.receiveLength)
            request.receiveLength(bytes);
        if (!request.receive(std::string_view(fetch->data, bytes)))
            r = FailedFetch(HttpError::Stopped, url, "stopped", r.status);
    } else {
        r.body.assign(fetch->data, bytes);
    }
    emscripten_fetch_close(fetch);
    return r;
}

}  // namespace engine::net
