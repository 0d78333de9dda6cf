// The transfer through libcurl: one hop at a time, each address checked by the rule and as libcurl reads it.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/net/curl_api.h"
#include "engine/net/http_client.h"
#include "engine/net/url_policy.h"

namespace engine::net {

namespace {

using Clock = std::chrono::steady_clock;

// The address as the transport itself reads it must pass the rule too, so the rule holds even where
// the two readings could differ.
std::string TransportRefusal(const CurlApi& api, const std::string& url) {
    // The library's own cleanup is the deleter, so each return below frees the handle.
    std::unique_ptr<CURLU, decltype(api.url_cleanup)> u(api.url(), api.url_cleanup);
    if (!u)
        return "out of memory";
    // With no flags libcurl guesses no scheme: "example.com/x" fails here instead of being read as
    // http.
    if (api.url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return "not a valid URL";
    // A part the address lacks comes back as an empty string. The text belongs to libcurl and goes
    // back through its free; the lower-casing makes "HTTP" and "http" the same to the rule.
    auto part = [&](CURLUPart which) {
        char* text = nullptr;
        if (api.url_get(u.get(), which, &text, 0) != CURLUE_OK || !text)
            return std::string();
        std::string out(text);
        api.free(text);
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    };
    return AddressRefusal({part(CURLUPART_SCHEME), part(CURLUPART_HOST)});
}

// What the callbacks of one hop share with the transfer.
struct Hop {
    // Fetch makes a new Hop for each address, so the counters and flags below start afresh after a
    // redirect. The pointers are borrowed and need to stay valid until easy_perform returns.
    const CurlApi* api = nullptr;
    CURL* handle = nullptr;
    const HttpRequest* request = nullptr;
    const std::atomic<bool>* stop = nullptr;
    // Holds what did not go to the request's receiver: the whole body when there is none,
    // otherwise only the body of an error status.
    std::string body;
    // Bytes accepted so far, whichever way they went; never more than maxBody, so the subtraction
    // in OnWrite cannot wrap.
    size_t received = 0;
    // This and receiverStopped record why OnWrite broke off, since libcurl reports both cases as
    // the same write error.
    bool tooLarge = false;
    bool started = false;
    bool receiverStopped = false;
};

// Takes one block of the body. Returning n tells libcurl to go on; any other count ends the
// transfer.
size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto& hop = *static_cast<Hop*>(user);
    size_t n = size * count;
    long status = 0;
    hop.api->easy_getinfo(hop.handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status < 400)
        return n;  // a redirect's own body is of no use
    bool success = status >= 200 && status < 300;
    // The length is announced at most once per hop, before the first bytes, and only for a 2xx
    // answer; it stays at -1 when the server named none.
    if (!hop.started && success && hop.request->receiveLength) {
        curl_off_t length = -1;
        hop.api->easy_getinfo(hop.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length >= 0)
            hop.request->receiveLength(static_cast<uint64_t>(length));
    }
    hop.started = true;
    // The cap is checked here because a body without a length announced passes any size limit.
    if (hop.received + n > hop.request->maxBody) {
        // Only the part that still fits is passed on. With maxBody 100, 90 bytes received and a
        // block of 16, room is 10: those 10 are delivered and the transfer stops. A body of
        // exactly 100 bytes passes.
        size_t room = hop.request->maxBody - hop.received;
        if (!hop.request->receive || !success)
            hop.body.append(data, room);
        else if (room > 0)
            hop.request->receive(std::string_view(data, room));
        hop.received = hop.request->maxBody;
        hop.tooLarge = true;
        return 0;
    }
    hop.received += n;
    // An error page never reaches the receiver, which can therefore treat what it gets as the
    // requested content; the page goes to body instead.
    if (hop.request->receive && success) {
        if (!hop.request->receive(std::string_view(data, n))) {
            hop.receiverStopped = true;
            return 0;
        }
    } else {
        hop.body.append(data, n);
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero answer makes libcurl abort. It calls this while no data moves too, so a stalled
    // transfer can still be stopped.
    return static_cast<Hop*>(user)->stop->load() ? 1 : 0;
}

long Millis(Clock::duration d) {
    // Rounds down, so less than a millisecond gives 0, which libcurl takes as "no limit" or its
    // default; the callers raise it to at least 1.
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// Whether the connection (and its TLS handshake, for https) was made before the transfer ended.
bool Connected(const CurlApi& api, CURL* h, bool secure) {
    // libcurl leaves these times at 0 until the step is done, so 0 means it never happened.
    curl_off_t connected = 0;
    curl_off_t secured = 0;
    api.easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
    api.easy_getinfo(h, CURLINFO_APPCONNECT_TIME_T, &secured);
    return connected > 0 && (!secure || secured > 0);
}

}  // namespace

HttpResult Fetch(const HttpRequest& request, const std::atomic<bool>& stop) {
    // One deadline for the whole request: redirects use up the same time and do not renew it.
    const auto deadline = Clock::now() + request.timeout;
    std::string url = request.url;
    if (std::string why = UrlRefusal(url); !why.empty())
        return FailedFetch(HttpError::RefusedUrl, url, "refused address: " + why);
    std::string unavailable;
    const CurlApi* loaded = Curl(unavailable);
    if (!loaded)
        return FailedFetch(HttpError::Transfer, url, unavailable);
    const CurlApi& api = *loaded;
    // Needs the loaded library, so it comes after Curl; the first check has already turned away
    // refused addresses without loading anything.
    if (std::string why = TransportRefusal(api, url); !why.empty())
        return FailedFetch(HttpError::RefusedUrl, url, "refused address: " + why);

    // Each pass fetches one address and then returns, or continues with the redirect's target.
    for (int redirects = 0;; ++redirects) {
        auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return FailedFetch(HttpError::Timeout, url,
                               fmt::format("timed out after {} ms", request.timeout.count()));
        // A new handle for each hop, so no option, such as the proxy setting, carries over to the
        // next address.
        std::unique_ptr<CURL, decltype(api.easy_cleanup)> handle(api.easy_init(), api.easy_cleanup);
        if (!handle)
            return FailedFetch(HttpError::Transfer, url, "could not start a transfer");
        Hop hop;
        hop.api = &api;
        hop.handle = handle.get();
        hop.request = &request;
        hop.stop = &stop;
        CURL* h = handle.get();
        api.easy_setopt(h, CURLOPT_URL, url.c_str());
        api.easy_setopt(h, CURLOPT_HTTPGET, 1L);
        // Keeps libcurl from using signals for its time-outs, which would be unsafe in a process
        // with several threads.
        api.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // Redirects are followed here, one hop at a time, so every target passes the address rule.
        api.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        api.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        api.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 demands that the certificate names the host being asked.
        api.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        // The certificates are named, not left to where this libcurl was built to look.
        if (*LUMATILE_CA_BUNDLE)
            api.easy_setopt(h, CURLOPT_CAINFO, LUMATILE_CA_BUNDLE);
        // Plain http may reach only this machine, and the loopback is asked directly: a proxy from the
        // environment (http_proxy, ALL_PROXY) must carry neither elsewhere.
        std::optional<UrlParts> parts = ReadUrl(url);
        // An empty proxy name turns proxies off, those from the environment included. An address
        // ReadUrl cannot read is treated the same way.
        if (!parts || parts->scheme == "http" || IsLoopbackHost(parts->host))
            api.easy_setopt(h, CURLOPT_PROXY, "");
        // The connection may not outlast the request: with 500 ms left and a connectTimeout of
        // 3000 ms the limit is 500.
        const long connectLimit =
            std::max(1L, std::min(Millis(left), static_cast<long>(request.connectTimeout.count())));
        api.easy_setopt(h, CURLOPT_TIMEOUT_MS, std::max(1L, Millis(left)));
        api.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, connectLimit);
        // Ends the transfer early when the server announces too long a body; OnWrite covers the
        // answers without a length.
        api.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBody));
        api.easy_setopt(h, CURLOPT_USERAGENT, "Lumatile");
        api.easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnWrite);
        api.easy_setopt(h, CURLOPT_WRITEDATA, &hop);
        // libcurl calls OnProgress only while progress reports are on.
        api.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        api.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        api.easy_setopt(h, CURLOPT_XFERINFODATA, &hop);
        char errorText[CURL_ERROR_SIZE] = {};
        api.easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

        CURLcode code = api.easy_perform(h);
        long status = 0;
        api.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        // libcurl does not fill the buffer for every failure; the general text for the code stands
        // in then.
        std::string reason = errorText[0] ? std::string(errorText) : std::string(api.easy_strerror(code));

        // These two tests come before the switch, where a transfer broken off by our own callbacks
        // would pass for a plain transfer failure.
        if (hop.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            HttpResult r =
                FailedFetch(HttpError::BodyTooLarge, url,
                            fmt::format("body larger than {} bytes, cut there", request.maxBody), status);
            // The caller gets the part that was kept; with a receiver and a 2xx status it is
            // empty, as those bytes were already handed over.
            r.body = std::move(hop.body);
            return r;
        }
        // Holds even when the transfer finished: once stop is set, the result is not delivered as
        // a success.
        if (hop.receiverStopped || stop.load())
            return FailedFetch(HttpError::Stopped, url, "stopped", status);
        switch (code) {
            case CURLE_OK:
                break;
            case CURLE_OPERATION_TIMEDOUT:
                // A time-out before the connection or its TLS handshake was complete counts as a
                // failure to connect, not as a slow answer.
                if (!Connected(api, h, parts && parts->scheme == "https"))
                    return FailedFetch(
                        HttpError::Connect, url,
                        fmt::format("could not connect within {} ms: {}", connectLimit, reason));
                return FailedFetch(HttpError::Timeout, url,
                                   fmt::format("timed out after {} ms: {}", request.timeout.count(), reason),
                                   status);
            case CURLE_COULDNT_CONNECT:
            case CURLE_COULDNT_RESOLVE_HOST:
                return FailedFetch(HttpError::Connect, url, "could not connect: " + reason);
            case CURLE_UNSUPPORTED_PROTOCOL:
                return FailedFetch(HttpError::RefusedUrl, url, "refused address: " + reason);
            default:
                return FailedFetch(HttpError::Transfer, url, "transfer failed: " + reason, status);
        }

        if (status >= 300 && status < 400) {
            char* location = nullptr;
            // libcurl resolves a relative target against the current address and leaves null when
            // there is no Location header; such a 3xx falls through and ends as a Status error.
            api.easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
            if (location) {
                // The text belongs to the handle, which is freed at the end of this pass, so it is
                // copied.
                std::string next(location);
                // With maxRedirects 5, five redirects are followed and the sixth is refused.
                if (redirects >= request.maxRedirects)
                    return FailedFetch(HttpError::TooManyRedirects, url,
                                       fmt::format("more than {} redirects", request.maxRedirects), status);
                // The target passes the same two checks as the first address; a refusal reports
                // the address that sent the redirect.
                if (std::string why = UrlRefusal(next); !why.empty())
                    return FailedFetch(HttpError::RefusedRedirect, url, "refused redirect: " + why, status);
                if (std::string why = TransportRefusal(api, next); !why.empty())
                    return FailedFetch(HttpError::RefusedRedirect, url, "refused redirect: " + why, status);
                url = std::move(next);
                continue;
            }
        }
        HttpResult r;
        r.status = status;
        // The address that answered, which after redirects is not the one requested.
        r.url = url;
        r.body = std::move(hop.body);
        if (status < 200 || status >= 300)
            r.error = HttpError::Status;
        return r;
    }
}

}  // namespace engine::net
