#include "app/workspace/turn_cards/step_card_texts.h"

#include <fmt/format.h>

#include "app/workspace/steps/step_text.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::turn_cards {

using kestrov_kernel::tr;

std::string step_card_title(std::size_t steps, bool running) {
  if (running) {
    if (steps == 1)
      return std::string(tr("Agent đang làm (1 bước)…", "Agent is working (1 step)…"));
    return fmt::format(
        fmt::runtime(tr("Agent đang làm ({} bước)…", "Agent is working ({} steps)…")), steps);
  }
  if (steps == 1) return std::string(tr("Agent đã làm 1 bước", "Agent took 1 step"));
  return fmt::format(fmt::runtime(tr("Agent đã làm {} bước", "Agent took {} steps")), steps);
}

std::string step_files_label(const std::vector<std::string>& names, bool edits) {
  const std::size_t count = names.size();
  std::string phrase;
  if (edits) {
    phrase = count == 1 ? std::string(tr("Sửa 1 file:", "Edited 1 file:"))
                        : fmt::format(fmt::runtime(tr("Sửa {} file:", "Edited {} files:")), count);
  } else {
    phrase = count == 1 ? std::string(tr("Đọc 1 file:", "Read 1 file:"))
                        : fmt::format(fmt::runtime(tr("Đọc {} file:", "Read {} files:")), count);
  }
  return fmt::format("{} {}", phrase, steps::format_name_list(names));
}

std::string step_matches_text(std::uint64_t matches) {
  if (matches == 1) return std::string(tr("1 chỗ", "1 match"));
  return fmt::format(fmt::runtime(tr("{} chỗ", "{} matches")), matches);
}

}  // namespace kestrov_ide::workspace::turn_cards
