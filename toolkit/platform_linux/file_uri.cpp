#include "toolkit/platform_linux/file_uri.h"

#include <cctype>

namespace toolkit::platform_linux {

namespace {

bool unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string file_uri(std::string_view path) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : path) {
    if (unreserved(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += HEX[c >> 4];
      uri += HEX[c & 15];
    }
  }
  return uri;
}

std::optional<std::string> path_of_file_uri(std::string_view uri) {
  constexpr std::string_view SCHEME = "file://";
  if (uri.size() < SCHEME.size()) return std::nullopt;
  for (std::size_t i = 0; i < SCHEME.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(uri[i])) != SCHEME[i]) return std::nullopt;
  }
  uri.remove_prefix(SCHEME.size());
  auto slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view host = uri.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  uri.remove_prefix(slash);
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    if (i + 2 >= uri.size()) return std::nullopt;
    int high = hex_value(uri[i + 1]), low = hex_value(uri[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // An encoded NUL would cut the path short where the system reads it.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

}  // namespace toolkit::platform_linux
