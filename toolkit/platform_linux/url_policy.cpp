#include "toolkit/platform_linux/url_policy.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace toolkit::platform_linux {

namespace {
constexpr std::array<std::string_view, 4> kOpenableSchemes = {"http", "https", "mailto", "file"};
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

std::expected<void, std::string> check_openable_url(std::string_view url) {
  auto scheme = url_scheme(url);
  if (scheme.empty()) {
    return std::unexpected("\"" + std::string(url) + "\" is not an address that can be opened");
  }
  if (std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) ==
      kOpenableSchemes.end()) {
    return std::unexpected("addresses of the kind \"" + scheme +
                           ":\" are not opened; only http, https, mailto and file addresses are");
  }
  // Control characters never belong in an address and would reach the handler verbatim.
  if (std::any_of(url.begin(), url.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return std::unexpected(std::string("the address contains control characters"));
  }
  return {};
}

std::string file_uri(const std::filesystem::path& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (!uri) return "file://" + path.string();
  std::string result = uri;
  g_free(uri);
  return result;
}

std::expected<std::filesystem::path, std::string> path_from_file_uri(const std::string& uri) {
  GError* error = nullptr;
  gchar* path = g_filename_from_uri(uri.c_str(), nullptr, &error);
  if (!path) {
    std::string text = error ? error->message : "not a local file";
    if (error) g_error_free(error);
    return std::unexpected("\"" + uri + "\" is not a local file: " + text);
  }
  std::filesystem::path result = path;
  g_free(path);
  return result;
}

}  // namespace toolkit::platform_linux
