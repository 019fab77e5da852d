#include "app/workspace/overlays/jump_list.h"

#include <fmt/format.h>

#include "engine/conversation/timeline.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::overlays {

std::string jump_label(std::string_view text, std::size_t turn) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string_view label =
      kestrov_kernel::first_chars(kestrov_kernel::trim_unicode(line), JUMP_LABEL_CHARS);
  if (label.empty())
    return fmt::format(fmt::runtime(kestrov_kernel::tr("Lượt #{}", "Turn #{}")), turn);
  return std::string(label);
}

std::vector<JumpRow> jump_rows(const kestrov_ide_engine::conversation::Timeline& timeline) {
  using kestrov_ide_engine::conversation::EntryBody;
  using kestrov_ide_engine::timeline::TimelineItem;
  std::vector<JumpRow> rows;
  const auto& entries = timeline.entries();
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const auto* item = entries[index].body.get_if<EntryBody::Item>();
    const auto* user = item ? item->get_if<TimelineItem::User>() : nullptr;
    if (!user) continue;
    const std::size_t turn = rows.size() + 1;
    rows.push_back(JumpRow{.label = jump_label(user->text, turn),
                           .turn = fmt::format("#{}", turn),
                           .entry_index = index});
  }
  return rows;
}

}  // namespace kestrov_ide::workspace::overlays
