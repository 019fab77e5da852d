#include "app/sessions/step_summary.h"

#include "kernel/json_lookup.h"
#include "kernel/json_text.h"
#include "kernel/text.h"

namespace kestrov_ide::sessions {
namespace {

constexpr std::size_t SHORT_REPLY_CHARS = 60;

}  // namespace

std::optional<std::string> first_meaningful_line(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = kestrov_kernel::trim_unicode(text.substr(start, end - start));
    std::size_t marks = line.find_first_not_of('#');
    line = kestrov_kernel::trim_unicode(marks == std::string_view::npos ? "" : line.substr(marks));
    if (!line.empty()) return std::string(line);
    start = end + 1;
  }
  return std::nullopt;
}

std::string cut_step_summary(std::string summary) {
  if (kestrov_kernel::count_chars(summary) <= STEP_SUMMARY_CHARS) return summary;
  std::string cut(kestrov_kernel::first_chars(summary, STEP_SUMMARY_CHARS));
  cut += "…";
  return cut;
}

std::string step_file_name(std::string_view path) {
  // Like the last normal component: trailing "/" and "." components do not count.
  std::string_view rest = path;
  for (;;) {
    while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest == ".") return std::string(path);
    if (rest.ends_with("/.")) {
      rest.remove_suffix(2);
      continue;
    }
    break;
  }
  std::size_t slash = rest.rfind('/');
  std::string_view name = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
  if (name.empty() || name == "..") return std::string(path);
  return std::string(name);
}

std::optional<std::string> short_reply_text(const kestrov_kernel::Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  std::string out;
  bool gap = false;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t begin = pos;
    char32_t c = kestrov_kernel::decode_utf8(text, pos);
    if (kestrov_kernel::is_unicode_whitespace(c)) {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out += ' ';
    gap = false;
    out.append(text, begin, pos - begin);
  }
  if (out.empty() || kestrov_kernel::count_chars(out) > SHORT_REPLY_CHARS) return std::nullopt;
  return out;
}

std::optional<std::pair<std::string, std::string>> id_and_name(const kestrov_kernel::Json& value) {
  const std::string* id = kestrov_kernel::string_member(value, "id");
  if (id == nullptr) return std::nullopt;
  return std::pair{*id, kestrov_kernel::string_member_copy(value, "name").value_or("")};
}

}  // namespace kestrov_ide::sessions
