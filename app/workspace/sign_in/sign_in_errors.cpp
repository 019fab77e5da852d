#include "app/workspace/sign_in/sign_in_errors.h"

#include <array>

#include <fmt/format.h>

#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::sign_in {

bool is_sign_in_error(std::string_view text) {
  static constexpr std::array<std::string_view, 5> phrases = {
      "not signed in",
      "authentication required",
      "sign in or reconnect",
      "gateway sign-in required",
      "gateway oauth authentication failed",
  };
  const std::string lower = kestrov_kernel::ascii_lower(text);
  for (std::string_view phrase : phrases) {
    if (lower.find(phrase) != std::string::npos) return true;
  }
  return false;
}

std::string sign_in_failed_message(std::string_view text) {
  return fmt::format(fmt::runtime(kestrov_kernel::tr("Chưa đăng nhập được: {}",
                                                     "The sign-in did not go through: {}")),
                     text);
}

}  // namespace kestrov_ide::workspace::sign_in
