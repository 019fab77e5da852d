#include "app/workspace/sign_in/sign_in_address.h"

#include <charconv>
#include <expected>

#include <fmt/format.h>

#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::sign_in {
namespace {

SignInAddressError refused(std::string_view address) {
  return {fmt::format(
      fmt::runtime(kestrov_kernel::tr(
          "Không mở địa chỉ đăng nhập {}: chỉ mở được https, hoặc http tới chính máy này.",
          "Did not open the sign-in address {}: only https, or http to this computer, is "
          "allowed.")),
      address)};
}

bool all_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// 127.a.b.c with four decimal numbers up to 255 and no leading zeros.
bool is_loopback_ipv4(std::string_view host) {
  int parts = 0;
  while (true) {
    std::size_t dot = host.find('.');
    std::string_view part = host.substr(0, dot);
    if (part.empty() || part.size() > 3 || !all_digits(part)) return false;
    if (part.size() > 1 && part.front() == '0') return false;
    int value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    if (value > 255 || (parts == 0 && value != 127)) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    host.remove_prefix(dot + 1);
  }
  return parts == 4;
}

bool is_loopback_host(std::string_view host) {
  const std::string lower = kestrov_kernel::ascii_lower(host);
  return lower == "localhost" || lower == "[::1]" || lower == "[0:0:0:0:0:0:0:1]" ||
         is_loopback_ipv4(lower);
}

}  // namespace

kestrov_kernel::Result<std::string, SignInAddressError> checked_sign_in_address(
    std::string_view address) {
  for (char c : address) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '\\') return std::unexpected(refused(address));
  }
  std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return std::unexpected(refused(address));
  const std::string scheme = kestrov_kernel::ascii_lower(address.substr(0, colon));
  std::string_view rest = address.substr(colon + 1);
  if ((scheme != "https" && scheme != "http") || !rest.starts_with("//"))
    return std::unexpected(refused(address));
  rest.remove_prefix(2);

  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  if (authority.starts_with('[')) {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::unexpected(refused(address));
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::unexpected(refused(address));
      port = after.substr(1);
    }
  } else if (std::size_t sep = authority.find(':'); sep != std::string_view::npos) {
    host = authority.substr(0, sep);
    port = authority.substr(sep + 1);
  }
  if (host.empty() || host == "[]" || !all_digits(port)) return std::unexpected(refused(address));
  if (scheme == "http" && !is_loopback_host(host)) return std::unexpected(refused(address));
  return std::string(address);
}

}  // namespace kestrov_ide::workspace::sign_in
