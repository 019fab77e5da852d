#include "app/workspace/entries/user_message_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "kernel/text.h"

namespace kestrov_ide::workspace::entries {

namespace {

bool starts_a_block(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  line.remove_prefix(first);
  static constexpr std::array<std::string_view, 7> MARKS = {"- ", "* ",  "+ ",  "> ",
                                                            "# ", "## ", "### "};
  if (std::any_of(MARKS.begin(), MARKS.end(),
                  [&](std::string_view m) { return line.starts_with(m); }))
    return true;
  // A numbered item: digits, then ". ".
  const std::size_t dot = line.find(". ");
  return dot != std::string_view::npos && dot > 0 &&
         std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(dot),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool looks_like_markdown(std::string_view text) {
  for (std::string_view mark : {"**", "__", "`", "~~", "]("})
    if (text.find(mark) != std::string_view::npos) return true;
  bool found = false;
  kestrov_kernel::for_each_line(text, [&](std::string_view line) {
    if (!found && starts_a_block(line)) found = true;
  });
  return found;
}

std::optional<float> user_bubble_fit_width(std::string_view text, float text_size) {
  std::size_t lines = 0;
  std::size_t widest = 0;
  kestrov_kernel::for_each_line(text, [&](std::string_view line) {
    ++lines;
    widest = std::max(widest, kestrov_kernel::count_chars(line));
  });
  if (lines > 2 || widest > 51) return std::nullopt;
  const float chars = static_cast<float>(widest);
  return std::min(600.0f * text_size / 14.0f,
                  std::max(160.0f, chars * text_size * 9.5f / 14.0f + 52.0f));
}

}  // namespace kestrov_ide::workspace::entries
