#include "toolkit/platform_linux/url_policy.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace toolkit::platform_linux {

namespace {
constexpr std::array<std::string_view, 4> OPENABLE_SCHEMES = {"http", "https", "mailto", "file"};
}

std::string url_scheme(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(url.substr(0, colon));
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (char& c : scheme) {
    auto byte = static_cast<unsigned char>(c);
    if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(byte));
  }
  return scheme;
}

std::expected<void, DesktopError> check_openable_url(std::string_view url) {
  auto scheme = url_scheme(url);
  if (scheme.empty()) {
    return std::unexpected(
        DesktopError{"\"" + std::string(url) + "\" is not an address that can be opened"});
  }
  if (std::find(OPENABLE_SCHEMES.begin(), OPENABLE_SCHEMES.end(), scheme) ==
      OPENABLE_SCHEMES.end()) {
    return std::unexpected(
        DesktopError{"addresses of the kind \"" + scheme +
                     ":\" are not opened; only http, https, mailto and file addresses are"});
  }
  // Control characters never belong in an address and would reach the handler verbatim.
  if (std::any_of(url.begin(), url.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return std::unexpected(DesktopError{"the address contains control characters"});
  }
  return {};
}

}  // namespace toolkit::platform_linux
