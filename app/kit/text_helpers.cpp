#include "app/kit/text_helpers.h"

#include <cstdlib>
#include <vector>

#include "kernel/text.h"

namespace kestrov_ide::kit {
namespace {

namespace kk = kestrov_kernel;

constexpr std::string_view ELLIPSIS = "\u2026";

// The text of OS path bytes, each byte that starts no valid UTF-8 sequence as U+FFFD.
std::string display_text(std::string_view bytes) {
  if (!kk::first_invalid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  for (std::size_t pos = 0; pos < bytes.size();) kk::append_utf8(out, kk::decode_utf8(bytes, pos));
  return out;
}

// One component of a path as its bytes lie in the path text.
struct Component {
  enum class Kind { Root, Current, Parent, Normal } kind;
  std::size_t begin;
  std::size_t end;
};

// Splits a path into its components: repeated and trailing separators add nothing, and
// "." counts only at the start of a relative path.
std::vector<Component> components(std::string_view path) {
  std::vector<Component> out;
  std::size_t pos = 0;
  if (!path.empty() && path[0] == '/') {
    out.push_back({Component::Kind::Root, 0, 1});
    pos = 1;
  }
  while (pos < path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view name = path.substr(pos, end - pos);
    if (name == ".") {
      if (out.empty()) out.push_back({Component::Kind::Current, pos, end});
    } else if (name == "..") {
      out.push_back({Component::Kind::Parent, pos, end});
    } else if (!name.empty()) {
      out.push_back({Component::Kind::Normal, pos, end});
    }
    pos = end + 1;
  }
  return out;
}

bool same_component(std::string_view a_text, Component a, std::string_view b_text, Component b) {
  return a.kind == b.kind &&
         a_text.substr(a.begin, a.end - a.begin) == b_text.substr(b.begin, b.end - b.begin);
}

// The text of `path` after `base`, when `base` is made of its leading components.
std::optional<std::string_view> strip_base(std::string_view path, std::string_view base) {
  std::vector<Component> path_parts = components(path);
  std::vector<Component> base_parts = components(base);
  if (base_parts.size() > path_parts.size()) return std::nullopt;
  for (std::size_t i = 0; i < base_parts.size(); ++i)
    if (!same_component(path, path_parts[i], base, base_parts[i])) return std::nullopt;
  if (base_parts.size() == path_parts.size()) return std::string_view();
  std::size_t begin = path_parts[base_parts.size()].begin;
  return path.substr(begin, path_parts.back().end - begin);
}

// The first line of `text` that holds more than white space, trimmed.
std::string_view first_filled_line(std::string_view text) {
  while (true) {
    std::size_t end = text.find('\n');
    std::string_view line = kk::trim_unicode(text.substr(0, end));
    if (!line.empty() || end == std::string_view::npos) return line;
    text.remove_prefix(end + 1);
  }
}

// The first `keep` characters of `text` without trailing white space, and "…". `text` is
// trimmed already, so trimming the prefix trims only its end.
std::string cut_with_ellipsis(std::string_view text, std::size_t keep) {
  std::string out(kk::trim_unicode(kk::first_chars(text, keep)));
  out += ELLIPSIS;
  return out;
}

}  // namespace

std::optional<std::string> path_last_component(const std::filesystem::path& path) {
  const std::string& text = path.native();
  std::vector<Component> parts = components(text);
  if (parts.empty() || parts.back().kind != Component::Kind::Normal) return std::nullopt;
  return display_text(
      std::string_view(text).substr(parts.back().begin, parts.back().end - parts.back().begin));
}

std::string relative_display_path(const std::filesystem::path& path,
                                  const std::optional<std::filesystem::path>& base) {
  std::string_view shown = path.native();
  if (base) {
    if (auto rest = strip_base(path.native(), base->native())) shown = *rest;
  }
  std::string out = display_text(shown);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string first_line_summary(std::string_view text) {
  std::string_view line = first_filled_line(text);
  if (kk::count_chars(line) <= 80) return std::string(line);
  std::string out(kk::first_chars(line, 79));
  out += ELLIPSIS;
  return out;
}

std::string first_line_title(std::string_view text) {
  std::string_view line = first_filled_line(text);
  if (kk::count_chars(line) <= 72) return std::string(line);
  return cut_with_ellipsis(line, 71);
}

std::string ellipsize(std::string_view text, std::size_t max_sentences, std::size_t max_chars) {
  struct SentenceEnd {
    std::size_t byte_end;
    std::size_t chars;
  };
  std::vector<SentenceEnd> ends;
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < text.size() && ends.size() < max_sentences;) {
    char32_t c = kk::decode_utf8(text, pos);
    ++chars;
    if (c != '.' && c != '!' && c != '?') continue;
    bool at_end = pos == text.size();
    std::size_t next = pos;
    if (at_end || kk::is_unicode_whitespace(kk::decode_utf8(text, next)))
      ends.push_back({pos, chars});
  }
  std::string_view cut =
      ends.size() == max_sentences && !ends.empty() ? text.substr(0, ends.back().byte_end) : text;
  std::string_view head = kk::trim_unicode(cut);
  if (kk::count_chars(head) <= max_chars) return std::string(head);
  for (auto it = ends.rbegin(); it != ends.rend(); ++it)
    if (it->chars <= max_chars) return std::string(kk::trim_unicode(text.substr(0, it->byte_end)));
  return cut_with_ellipsis(head, max_chars == 0 ? 0 : max_chars - 1);
}

std::optional<std::filesystem::path> home_dir_env() {
  for (const char* name : {"HOME", "USERPROFILE"})
    if (const char* value = std::getenv(name)) return std::filesystem::path(value);
  return std::nullopt;
}

}  // namespace kestrov_ide::kit
