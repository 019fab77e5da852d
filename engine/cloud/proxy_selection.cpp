#include "engine/cloud/proxy_selection.h"

#include "engine/binary/proxy_env.h"
#include "kernel/text.h"

#include <algorithm>
#include <charconv>

namespace kestrov_ide_engine::cloud {

namespace {

enum class UrlFailure { NoScheme, Invalid };

struct ReadUrl {
  std::string scheme;
  std::string user_info;
  std::optional<std::string> host;
  std::optional<std::uint16_t> port;
};

bool is_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trim_spaces(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool valid_host_char(char c) {
  if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return std::string_view("#%/:<>?@[\\]^|").find(c) == std::string_view::npos;
}

bool valid_ipv6_body(std::string_view body) {
  return !body.empty() && std::ranges::all_of(body, [](char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
  });
}

std::expected<std::optional<std::uint16_t>, UrlFailure> read_port(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (!std::ranges::all_of(text, is_digit)) return std::unexpected(UrlFailure::Invalid);
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 65535) {
    return std::unexpected(UrlFailure::Invalid);
  }
  return static_cast<std::uint16_t>(value);
}

// Reads an absolute URL far enough to know its scheme, user info, host and port.
std::expected<ReadUrl, UrlFailure> read_absolute_url(std::string_view text) {
  text = trim_spaces(text);
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || !is_alpha(text[0])) {
    return std::unexpected(UrlFailure::NoScheme);
  }
  std::string_view scheme = text.substr(0, colon);
  bool scheme_ok = std::ranges::all_of(scheme, [](char c) {
    return is_alpha(c) || is_digit(c) || c == '+' || c == '-' || c == '.';
  });
  if (!scheme_ok) return std::unexpected(UrlFailure::NoScheme);

  ReadUrl url;
  url.scheme = kestrov_kernel::ascii_lower(scheme);
  std::string_view rest = text.substr(colon + 1);
  if (!rest.starts_with("//")) return url;  // a path: the URL names no host

  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    url.user_info = std::string(authority.substr(0, at));
    authority.remove_prefix(at + 1);
  }

  std::string_view host;
  std::string_view port;
  if (authority.starts_with('[')) {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::unexpected(UrlFailure::Invalid);
    if (!valid_ipv6_body(authority.substr(1, close - 1))) {
      return std::unexpected(UrlFailure::Invalid);
    }
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::unexpected(UrlFailure::Invalid);
      port = after.substr(1);
    }
  } else {
    std::size_t port_colon = authority.find(':');
    host = authority.substr(0, port_colon);
    if (port_colon != std::string_view::npos) port = authority.substr(port_colon + 1);
    if (!std::ranges::all_of(host, valid_host_char)) return std::unexpected(UrlFailure::Invalid);
  }
  if (host.empty()) return std::unexpected(UrlFailure::Invalid);
  auto read = read_port(port);
  if (!read) return std::unexpected(read.error());
  url.host = kestrov_kernel::ascii_lower(host);
  url.port = *read;
  return url;
}

bool is_socks(std::string_view scheme) {
  return scheme == "socks4" || scheme == "socks4a" || scheme == "socks5" || scheme == "socks5h";
}

std::optional<std::uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  if (is_socks(scheme)) return 1080;
  return std::nullopt;
}

}  // namespace

std::string ProxyUrl::text() const {
  std::string out = scheme + "://";
  if (!user_info.empty()) out += user_info + "@";
  out += host;
  if (auto shown = port ? port : default_port(scheme)) out += ":" + std::to_string(*shown);
  return out;
}

std::expected<ProxyUrl, UnusableProxy> read_proxy_url(std::string_view text) {
  auto url = read_absolute_url(text);
  bool as_http = (!url && url.error() == UrlFailure::NoScheme) || (url && !url->host);
  if (as_http) {
    url = read_absolute_url("http://" + std::string(trim_spaces(text)));
  }
  if (!url || !url->host)
    return std::unexpected(UnusableProxy{"the proxy address is not a usable URL"});

  ProxyUrl proxy{url->scheme, url->user_info, *url->host, url->port};
  if (is_socks(proxy.scheme) && !proxy.port) proxy.port = 1080;
  return proxy;
}

ProxyChoice select_proxy_with(const std::optional<net::ProxySettings>& settings,
                              const ProxyDestination& destination) {
  auto text =
      binary::proxy_for_url(settings, destination.scheme, destination.host.value_or(std::string()));
  if (!text) return DirectConnection{};
  auto proxy = read_proxy_url(*text);
  if (!proxy) return proxy.error();
  return *proxy;
}

ProxyChoice select_proxy(const ProxyDestination& destination) {
  return select_proxy_with(net::proxy_settings_snapshot(), destination);
}

}  // namespace kestrov_ide_engine::cloud
