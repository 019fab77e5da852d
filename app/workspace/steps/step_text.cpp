#include "app/workspace/steps/step_text.h"

#include <fmt/format.h>

#include "app/workspace/steps/command_lines.h"
#include "app/workspace/steps/command_text.h"
#include "app/workspace/steps/word_tests.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {

std::string step_command_text(std::string_view command) {
  auto windows_inner = unwrap_shell_wrapper(command);
  std::string_view inner =
      windows_inner ? std::string_view(*windows_inner) : strip_shell_wrapper(command);
  std::string text;
  kestrov_kernel::for_each_line(kestrov_kernel::trim_unicode(inner), [&](std::string_view line) {
    std::string_view trimmed = kestrov_kernel::trim_unicode(line);
    if (trimmed.empty()) return;
    if (!text.empty()) text += ' ';
    text += trimmed;
  });
  return text;
}

std::string truncate_chars(std::string_view text, std::size_t max_chars) {
  if (kestrov_kernel::count_chars(text) <= max_chars) return std::string(text);
  if (max_chars == 0) return "…";
  return fmt::format("{}…", kestrov_kernel::first_chars(text, max_chars - 1));
}

std::optional<std::uint64_t> count_nonempty_lines(std::string_view text) {
  std::uint64_t count = 0;
  kestrov_kernel::for_each_line(text, [&](std::string_view line) {
    if (!kestrov_kernel::trim_unicode(line).empty()) ++count;
  });
  if (count == 0) return std::nullopt;
  return count;
}

std::optional<std::uint64_t> number_before(std::string_view text, std::string_view marker) {
  auto at = text.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view before = kestrov_kernel::trim_unicode(text.substr(0, at));
  // trim_unicode also trims the front; only the end matters here.
  before = text.substr(0, static_cast<std::size_t>(before.data() - text.data()) + before.size());
  std::size_t start = before.size();
  while (start > 0 && before[start - 1] >= '0' && before[start - 1] <= '9') --start;
  return read_decimal(before.substr(start));
}

std::string format_name_list(std::span<const std::string> names) {
  std::string joined;
  for (std::size_t i = 0; i < names.size() && i < 3; ++i) {
    if (i > 0) joined += ", ";
    joined += names[i];
  }
  if (names.size() <= 3) return joined;
  std::size_t rest = names.size() - 3;
  return kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed)
             ? fmt::format("{} +{} more", joined, rest)
             : fmt::format("{} +{} file nữa", joined, rest);
}

}  // namespace kestrov_ide::workspace::steps
