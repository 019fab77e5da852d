#include "engine/binary/proxy_env.h"

#include "kernel/text.h"

#include <arpa/inet.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace kestrov_ide_engine::binary {

namespace {

constexpr std::string_view DIRECT_HOSTS[] = {"localhost", "127.0.0.1", "::1"};

bool is_direct_host(std::string_view host) {
  for (std::string_view direct : DIRECT_HOSTS) {
    if (host == direct) return true;
  }
  return false;
}

// An address in network byte order with its family; none when the text is no address.
struct IpAddress {
  int family = 0;
  std::array<unsigned char, 16> bytes{};
  std::size_t bits() const { return family == AF_INET ? 32 : 128; }
};

std::optional<IpAddress> parse_ip(std::string_view text) {
  std::string copy(text);
  IpAddress ip;
  if (inet_pton(AF_INET, copy.c_str(), ip.bytes.data()) == 1) {
    ip.family = AF_INET;
    return ip;
  }
  if (inet_pton(AF_INET6, copy.c_str(), ip.bytes.data()) == 1) {
    ip.family = AF_INET6;
    return ip;
  }
  return std::nullopt;
}

bool same_prefix(const IpAddress& a, const IpAddress& b, std::size_t prefix) {
  for (std::size_t bit = 0; bit < prefix; ++bit) {
    unsigned mask = 0x80u >> (bit % 8);
    if ((a.bytes[bit / 8] & mask) != (b.bytes[bit / 8] & mask)) return false;
  }
  return true;
}

bool network_holds(std::string_view entry, const IpAddress& host) {
  std::size_t slash = entry.find('/');
  auto network = parse_ip(entry.substr(0, slash));
  if (!network || network->family != host.family) return false;
  std::string_view length = entry.substr(slash + 1);
  if (!length.empty() && length.front() == '+') length.remove_prefix(1);
  unsigned prefix = 0;
  auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), prefix);
  if (length.empty() || ec != std::errc() || end != length.data() + length.size()) return false;
  if (prefix > host.bits()) return false;
  return same_prefix(*network, host, prefix);
}

bool domain_holds(std::string_view entry, std::string_view host) {
  while (entry.starts_with("*.")) entry.remove_prefix(2);
  while (entry.starts_with('.')) entry.remove_prefix(1);
  if (host == entry) return true;
  return host.size() > entry.size() && host.ends_with(entry) &&
         host[host.size() - entry.size() - 1] == '.';
}

// The first of the variables that is set, valid UTF-8 and not blank.
std::optional<std::string> first_usable(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (!value || kestrov_kernel::first_invalid_utf8(value)) continue;
    if (kestrov_kernel::trim_unicode(value).empty()) continue;
    return std::string(value);
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string_view> bypass_entries(std::string_view bypass) {
  std::vector<std::string_view> entries;
  std::size_t pos = 0;
  while (pos <= bypass.size()) {
    std::size_t end = bypass.find_first_of("\t\n ,;", pos);
    if (end == std::string_view::npos) end = bypass.size();
    std::string_view entry = kestrov_kernel::trim_unicode(bypass.substr(pos, end - pos));
    if (!entry.empty()) entries.push_back(entry);
    pos = end + 1;
  }
  return entries;
}

bool bypasses_proxy(std::string_view host_text, std::string_view bypass) {
  while (host_text.starts_with('[')) host_text.remove_prefix(1);
  while (host_text.ends_with(']')) host_text.remove_suffix(1);
  std::string host = kestrov_kernel::ascii_lower(host_text);
  if (is_direct_host(host)) return true;
  auto ip = parse_ip(host);
  for (std::string_view raw : bypass_entries(bypass)) {
    std::string entry = kestrov_kernel::ascii_lower(raw);
    if (entry == "*") return true;
    if (ip && entry.find('/') != std::string::npos) {
      if (network_holds(entry, *ip)) return true;
      continue;
    }
    if (domain_holds(entry, host)) return true;
  }
  return false;
}

EnvPairs proxy_env_for_settings(const std::optional<net::ProxySettings>& settings) {
  if (!settings) return {};
  std::vector<std::string> hosts(std::begin(DIRECT_HOSTS), std::end(DIRECT_HOSTS));
  for (std::string_view entry : bypass_entries(settings->bypass)) {
    std::string lower = kestrov_kernel::ascii_lower(entry);
    bool listed = false;
    for (const auto& host : hosts) listed = listed || kestrov_kernel::ascii_lower(host) == lower;
    if (!listed) hosts.emplace_back(entry);
  }
  std::string no_proxy;
  for (const auto& host : hosts) {
    if (!no_proxy.empty()) no_proxy += ',';
    no_proxy += host;
  }
  EnvPairs pairs;
  for (std::string_view name : {"HTTPS_PROXY", "HTTP_PROXY", "ALL_PROXY", "NO_PROXY"}) {
    const std::string& value = name == "NO_PROXY" ? no_proxy : settings->url;
    pairs.emplace_back(name, value);
    pairs.emplace_back(kestrov_kernel::ascii_lower(name), value);
  }
  return pairs;
}

EnvPairs proxy_env_for_core() {
  return proxy_env_for_settings(net::proxy_settings_snapshot());
}

std::optional<std::string> proxy_for_url(const std::optional<net::ProxySettings>& settings,
                                         std::string_view scheme, std::string_view host) {
  if (settings) {
    if (bypasses_proxy(host, settings->bypass)) return std::nullopt;
    return settings->url;
  }
  auto proxy = scheme == "https" ? first_usable({"HTTPS_PROXY", "https_proxy"})
                                 : first_usable({"HTTP_PROXY", "http_proxy"});
  if (!proxy) proxy = first_usable({"ALL_PROXY", "all_proxy"});
  if (!proxy) return std::nullopt;
  std::string bypass = first_usable({"NO_PROXY", "no_proxy"}).value_or("");
  if (bypasses_proxy(host, bypass)) return std::nullopt;
  return proxy;
}

}  // namespace kestrov_ide_engine::binary
