#include "app/workspace/builders/preview_addresses.h"

#include <algorithm>
#include <array>
#include <ranges>

namespace kestrov_ide::workspace::builders {
namespace {

constexpr std::array<std::string_view, 4> LOCAL_HOSTS = {"localhost", "127.0.0.1", "0.0.0.0",
                                                         "[::1]"};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Characters an address may carry after its host; output usually ends one with a space,
// a quote or a bracket.
bool in_address(char c) {
  if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return std::string_view("\"'<>()[]{}`|\\^").find(c) == std::string_view::npos;
}

// The length of the local address at the start of `text`, or 0.
std::size_t local_address_length(std::string_view text) {
  std::size_t pos = 0;
  if (text.starts_with("http://"))
    pos = 7;
  else if (text.starts_with("https://"))
    pos = 8;
  else
    return 0;
  const std::string_view rest = text.substr(pos);
  const auto host = std::ranges::find_if(LOCAL_HOSTS, [&](std::string_view h) {
    if (!rest.starts_with(h)) return false;
    // "localhost.example.com" is not this computer.
    const char after = rest.size() > h.size() ? rest[h.size()] : ' ';
    return after == ':' || after == '/' || !in_address(after) || after == '?' || after == '#';
  });
  if (host == LOCAL_HOSTS.end()) return 0;
  pos += host->size();
  if (pos < text.size() && text[pos] == ':') {
    const std::size_t digits = pos + 1;
    std::size_t end = digits;
    while (end < text.size() && is_digit(text[end])) ++end;
    if (end == digits) return pos;  // "localhost:" ends the address at its host
    pos = end;
  }
  if (pos < text.size() && (text[pos] == '/' || text[pos] == '?' || text[pos] == '#')) {
    while (pos < text.size() && in_address(text[pos])) ++pos;
    // A sentence may end right after the address.
    while (std::string_view(".,;:!").find(text[pos - 1]) != std::string_view::npos) --pos;
  }
  return pos;
}

}  // namespace

std::vector<std::string> probe_browser_devtools(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t start = text.find("http"); start != std::string_view::npos;
       start = text.find("http", start + 1)) {
    if (const std::size_t length = local_address_length(text.substr(start)); length != 0) {
      found.emplace_back(text.substr(start, length));
      start += length - 1;
    }
  }
  return found;
}

void merge_addresses(std::vector<std::string>& candidates, const std::vector<std::string>& found) {
  for (const std::string& address : std::views::reverse(found))
    if (std::ranges::find(candidates, address) == candidates.end()) candidates.push_back(address);
}

void merge_found_addresses(std::vector<std::string>& candidates, std::string_view text) {
  merge_addresses(candidates, probe_browser_devtools(text));
}

}  // namespace kestrov_ide::workspace::builders
