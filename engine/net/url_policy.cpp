/*
 * Splits an absolute address into scheme and host, and answers with a reason in words when it may
 * not be fetched or with an empty string when it may. UrlRefusal chains the two steps: ReadUrl
 * settles the form, then AddressRefusal judges the parts. AddressRefusal compares exact lower-case
 * text, so it relies on ReadUrl having lowered both parts. The loopback test works on the host's
 * text alone and looks no name up. Percent-encoding of path segments stands apart from these
 * checks, and nothing here keeps state between calls.
 */
#include "engine/net/url_policy.h"

#include <algorithm>
#include <cctype>

namespace engine::net {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The cast matters where char is signed: the cctype functions are undefined for negative values
// other than EOF. Empty text passes, so callers check for emptiness where it counts.
bool AllOf(std::string_view s, bool (*ok)(unsigned char)) {
    return std::all_of(s.begin(), s.end(), [ok](char c) { return ok(static_cast<unsigned char>(c)); });
}

bool SchemeChar(unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
}

bool HostChar(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_';
}

bool BracketChar(unsigned char c) {
    return std::isxdigit(c) || c == ':' || c == '.';
}

bool Digit(unsigned char c) {
    return std::isdigit(c) != 0;
}

}  // namespace

std::optional<UrlParts> ReadUrl(std::string_view url) {
    // Printable ASCII only, and no backslash: what a transport might read differently is not an address.
    if (!AllOf(url, [](unsigned char c) { return c > 0x20 && c < 0x7f && c != '\\'; }))
        return std::nullopt;
    size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])) ||
        !AllOf(url.substr(0, colon), SchemeChar))
        return std::nullopt;
    std::string_view rest = url.substr(colon + 3);
    // The authority ends at the first of these marks, or at the end of the text, so a ':' or '@'
    // in the path or query is not taken for a port or user name.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return std::nullopt;
    std::string_view host = authority;
    std::string_view port;
    bool bracketed = !authority.empty() && authority[0] == '[';
    if (bracketed) {
        size_t close = authority.find(']');
        if (close == std::string_view::npos || !AllOf(authority.substr(1, close - 1), BracketChar))
            return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after[0] != ':')
            return std::nullopt;
        port = after.empty() ? after : after.substr(1);
    } else if (size_t p = authority.find(':'); p != std::string_view::npos) {
        host = authority.substr(0, p);
        port = authority.substr(p + 1);
        if (port.empty())
            return std::nullopt;
    }
    // The length check comes before std::stoi, which therefore sees at most five digits and cannot
    // throw: "65535" passes, "65536" and "000080" do not.
    if ((!bracketed && !AllOf(host, HostChar)) || port.size() > 5 || !AllOf(port, Digit) ||
        (!port.empty() && std::stoi(std::string(port)) > 65535))
        return std::nullopt;
    return UrlParts{Lower(url.substr(0, colon)), Lower(host)};
}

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

std::string AddressRefusal(const UrlParts& parts) {
    if (parts.scheme == "https")
        return parts.host.empty() ? "no host" : "";
    if (parts.scheme == "http")
        return IsLoopbackHost(parts.host) ? "" : "plain http outside the loopback";
    return "scheme " + parts.scheme + " is not allowed";
}

std::string UrlRefusal(std::string_view url) {
    std::optional<UrlParts> parts = ReadUrl(url);
    return parts ? AddressRefusal(*parts) : "not a valid URL";
}

std::string EscapePathSegment(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : segment) {
        // Unsigned, so that the shift gives a table index from 0 to 15: byte 0xE9 becomes "%E9".
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

}  // namespace engine::net
