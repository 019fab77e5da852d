#include "engine/cli/cli_error.h"

#include "kernel/text.h"

#include <array>

namespace kestrov_ide_engine::cli {

bool classify_auth_error(std::string_view text) {
  static constexpr std::array<std::string_view, 14> phrases = {
      "401",
      "403",
      "unauthorized",
      "forbidden",
      "not signed in",
      "not logged in",
      "gateway sign-in required",
      "gateway oauth authentication failed",
      "authentication required",
      "invalid token",
      "token expired",
      "revoked",
      "no token",
      "sign in",
  };
  const std::string lower = kestrov_kernel::ascii_lower(text);
  for (std::string_view phrase : phrases) {
    if (lower.find(phrase) != std::string::npos) return true;
  }
  return false;
}

std::string clean_cli_error(std::string_view text) {
  std::string_view line = kestrov_kernel::trim_unicode(text);
  if (std::size_t feed = line.find('\n'); feed != std::string_view::npos) {
    line = line.substr(0, feed);
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  // The Vietnamese label first, so an English label in front of it keeps it in place.
  while (line.starts_with("Lỗi: ")) line.remove_prefix(std::string_view("Lỗi: ").size());
  while (line.starts_with("Error: ")) line.remove_prefix(std::string_view("Error: ").size());
  return std::string(line);
}

}  // namespace kestrov_ide_engine::cli
