#include "app/workspace/builders/preview_url.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kestrov_ide::workspace::builders {
namespace {

bool is_space(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

bool all_digits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// A port number from 1 to 65535, written in digits only.
bool is_port(std::string_view text) {
  if (text.size() > 5 || !all_digits(text)) return false;
  const int port = std::stoi(std::string(text));
  return port >= 1 && port <= 65535;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

constexpr std::array<std::string_view, 3> SCHEMES = {"http", "https", "file"};

}  // namespace

std::optional<std::string> normalize_preview_url(std::string_view typed) {
  const std::string_view text = trimmed(typed);
  if (text.empty()) return std::nullopt;
  // Control characters and inner spaces make no address.
  if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
    return std::nullopt;
  // A number is a port or nothing.
  if (all_digits(text))
    return is_port(text) ? std::optional("http://localhost:" + std::string(text)) : std::nullopt;
  if (text.front() == ':' && is_port(text.substr(1))) return "http://localhost" + std::string(text);
  if (text.front() == '/') return "file://" + std::string(text);
  if (const std::size_t scheme_end = text.find("://"); scheme_end != std::string_view::npos) {
    const std::string scheme = lower(text.substr(0, scheme_end));
    if (std::ranges::find(SCHEMES, scheme) == SCHEMES.end()) return std::nullopt;
    if (text.size() == scheme_end + 3) return std::nullopt;
    return std::string(text);
  }
  // A host: its port, when written, is a number ("mailto:x" or "javascript:..." are no host).
  const std::string_view host = text.substr(0, text.find_first_of("/?#"));
  if (host.empty()) return std::nullopt;
  std::string_view after_name = host;
  if (host.front() == '[') {  // an IPv6 address
    const std::size_t closing = host.find(']');
    if (closing == std::string_view::npos) return std::nullopt;
    after_name = host.substr(closing + 1);
    if (!after_name.empty() && after_name.front() != ':') return std::nullopt;
  }
  if (const std::size_t colon = after_name.find(':'); colon != std::string_view::npos) {
    if (colon == 0 && host.front() != '[') return std::nullopt;
    if (!is_port(after_name.substr(colon + 1))) return std::nullopt;
  }
  return "http://" + std::string(text);
}

}  // namespace kestrov_ide::workspace::builders
