#pragma once

#include "engine/net/proxy_settings.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Which proxy one request of the cloud HTTP clients goes through, decided afresh for every
// request so that a change of the proxy settings counts from the next request on.
namespace kestrov_ide_engine::cloud {

// Where a request goes: its URL without path and query.
struct ProxyDestination {
  std::string scheme;               // "https"
  std::optional<std::string> host;  // without the brackets of an IPv6 address
  std::optional<std::uint16_t> port;
};

// A proxy URL reduced to what a connection needs: scheme (lower case), user info, host, port.
struct ProxyUrl {
  std::string scheme;
  std::string user_info;  // "user:password", empty without
  std::string host;       // IPv6 addresses keep their brackets
  std::optional<std::uint16_t> port;

  // "scheme://[user_info@]host[:port]".
  std::string text() const;
  bool operator==(const ProxyUrl&) const = default;
};

struct DirectConnection {
  bool operator==(const DirectConnection&) const = default;
};
// A proxy text that could not be read; the request goes direct.
struct UnusableProxy {
  std::string reason;
  bool operator==(const UnusableProxy&) const = default;
};
using ProxyChoice = std::variant<DirectConnection, ProxyUrl, UnusableProxy>;

// The proxy for a request to `destination`: the current proxy settings decide, or, without
// settings, the proxy variables of the environment; local hosts always go direct.
ProxyChoice select_proxy(const ProxyDestination& destination);

// select_proxy with the given settings in place of the current ones.
ProxyChoice select_proxy_with(const std::optional<net::ProxySettings>& settings,
                              const ProxyDestination& destination);

// Reads a proxy text as a URL. A text without a scheme, or one that names no host
// ("proxy.lan:3128" reads as the scheme "proxy.lan"), is read as "http://" + text. SOCKS
// proxies without a port get 1080.
std::expected<ProxyUrl, UnusableProxy> read_proxy_url(std::string_view text);

}  // namespace kestrov_ide_engine::cloud
