// Which addresses the web layer may ask: https anywhere, plain http only to this machine's loopback.
#pragma once

#include <string>
#include <string_view>

namespace engine::net {

// Empty when `url` may be fetched; otherwise the reason it may not, in a few words. A redirect target
// passes the same rule, so a redirect can never leave https for anything but the loopback.
std::string UrlRefusal(std::string_view url);

// 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(std::string_view host);

}  // namespace engine::net
