#include "app/workspace/builders/file_url.h"

#include <string>

#include "kernel/text.h"
#include "toolkit/platform_linux/file_uri.h"

namespace kestrov_ide::workspace::builders {
namespace {

constexpr std::string_view SCHEME = "file://";
constexpr std::string_view LOCAL_HOST = "localhost";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%" and two hex digits become that byte; a "%" without them stays as written.
std::string percent_decoded(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        bytes.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return bytes;
}

}  // namespace

std::optional<std::filesystem::path> file_url_to_path(std::string_view url) {
  if (!url.starts_with(SCHEME)) return std::nullopt;
  std::string_view rest = url.substr(SCHEME.size());
  if (rest.starts_with(LOCAL_HOST)) rest.remove_prefix(LOCAL_HOST.size());
  if (!rest.starts_with('/')) return std::nullopt;
  std::string path = percent_decoded(rest);
  if (kestrov_kernel::first_invalid_utf8(path)) return std::nullopt;
  // "%00" would end the path early for the system: "/etc/passwd%00.png" opens /etc/passwd.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return std::filesystem::path(std::move(path));
}

std::string file_url_from_path(const std::filesystem::path& path) {
  return toolkit::platform_linux::file_uri(path.native());
}

}  // namespace kestrov_ide::workspace::builders
