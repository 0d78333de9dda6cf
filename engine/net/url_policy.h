// Which addresses the web layer may ask: https anywhere, plain http only to this machine's loopback.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

// The scheme and host of an absolute address, both in lower case; the host of an IPv6 address keeps its
// brackets.
struct UrlParts {
    std::string scheme;
    std::string host;
};

// The parts of `url` when it is an absolute address of a plain form: printable ASCII without
// backslashes, a scheme, "//", a host of letters, digits, '-', '.' and '_' (or a bracketed IPv6
// address), an optional port, no user name. Anything else is none, so no transport reads a host of it
// other than this one.
std::optional<UrlParts> ReadUrl(std::string_view url);

// Empty when an address of these parts may be fetched; otherwise the reason, in a few words.
std::string AddressRefusal(const UrlParts& parts);

// Empty when `url` may be fetched; otherwise the reason it may not, in a few words. A redirect target
// passes the same rule, so a redirect can never leave https for anything but the loopback.
std::string UrlRefusal(std::string_view url);

// `segment` percent-encoded for one segment of an address's path: every byte but letters, digits, '-', '.',
// '_' and '~', so that a name holding '?', '#', '/' or '%' asks for the file of that name.
std::string EscapePathSegment(std::string_view segment);

// 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(std::string_view host);

}  // namespace engine::net
