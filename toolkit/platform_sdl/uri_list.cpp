#include "toolkit/platform_sdl/uri_list.h"

#include <cctype>
#include <utility>

namespace toolkit::sdl {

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

// Calls `f` with each line, without its line end (LF or CR LF).
template <class F>
void for_each_line(std::string_view text, F f) {
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::string file_uri(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : path) {
    if (unreserved(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

std::optional<std::string> path_of_file_uri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.size() < kScheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(uri[i])) != kScheme[i]) return std::nullopt;
  }
  uri.remove_prefix(kScheme.size());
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

std::string format_uri_list(const std::vector<std::string>& paths) {
  std::string text;
  for (const auto& path : paths) text += file_uri(path) + "\r\n";
  return text;
}

std::vector<std::string> parse_uri_list(std::string_view text) {
  std::vector<std::string> paths;
  for_each_line(text, [&](std::string_view line) {
    if (line.empty() || line.front() == '#') return;
    if (auto path = path_of_file_uri(line)) paths.push_back(std::move(*path));
  });
  return paths;
}

std::string format_copied_files(const std::vector<std::string>& paths) {
  std::string text = "copy";
  for (const auto& path : paths) text += "\n" + file_uri(path);
  return text;
}

std::vector<std::string> parse_copied_files(std::string_view text) {
  std::vector<std::string> paths;
  bool first = true;
  for_each_line(text, [&](std::string_view line) {
    if (std::exchange(first, false) && (line == "copy" || line == "cut")) return;
    if (auto path = path_of_file_uri(line)) paths.push_back(std::move(*path));
  });
  return paths;
}

}  // namespace toolkit::sdl
