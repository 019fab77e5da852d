#pragma once

#include "engine/net/proxy_settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Which proxy a child process or one of the system's own requests uses.
namespace kestrov_ide_engine::binary {

using EnvPairs = std::vector<std::pair<std::string, std::string>>;

// The proxy variables for a child: HTTPS_PROXY, https_proxy, HTTP_PROXY, http_proxy,
// ALL_PROXY, all_proxy with the URL as stored, then NO_PROXY, no_proxy with "localhost",
// "127.0.0.1", "::1" and the bypass entries not already listed (ASCII case ignored), joined
// with ",". Empty without settings.
EnvPairs proxy_env_for_settings(const std::optional<net::ProxySettings>& settings);

// proxy_env_for_settings of the current proxy settings.
EnvPairs proxy_env_for_core();

// The proxy for a request to `host` over `scheme`, none for a direct connection. With
// settings, only they count; without, the standard variables of the application's
// environment do (HTTPS_PROXY/https_proxy for "https" only, else HTTP_PROXY/http_proxy, then
// ALL_PROXY/all_proxy, bypassed by NO_PROXY/no_proxy).
std::optional<std::string> proxy_for_url(const std::optional<net::ProxySettings>& settings,
                                         std::string_view scheme, std::string_view host);

// True when `host` is reached directly: always "localhost", "127.0.0.1" and "::1"; else
// when an entry of `bypass` is "*", an IP network holding the host ("10.0.0.0/8"), or a
// domain the host equals or lies under ("example.com", "*.example.com", ".example.com").
bool bypasses_proxy(std::string_view host, std::string_view bypass);

// The entries of a bypass list: split at tab, line feed, space, "," and ";", trimmed of
// Unicode white space, empty ones skipped.
std::vector<std::string_view> bypass_entries(std::string_view bypass);

}  // namespace kestrov_ide_engine::binary
