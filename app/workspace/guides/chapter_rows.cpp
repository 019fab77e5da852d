#include "app/workspace/guides/chapter_rows.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/guides/plan_guides.h"
#include "engine/conversation/timeline.h"
#include "kernel/bilingual.h"
#include "toolkit/element/list_state.h"

namespace kestrov_ide::workspace::guides {

namespace {

using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::timeline::TimelineItem;
using toolkit::px;

constexpr std::size_t HIGHLIGHT = 3;
constexpr std::size_t BRAND = 17;

const TimelineItem::User* user_prompt(const TimelineEntry& entry) {
  const auto* item = entry.body.get_if<EntryBody::Item>();
  return item ? item->get_if<TimelineItem::User>() : nullptr;
}

}  // namespace

std::optional<ChapterItem> chapter_item(std::size_t index, const TimelineEntry& entry) {
  const auto* prompt = user_prompt(entry);
  if (!prompt) return std::nullopt;
  return ChapterItem{.key = entry.key, .preview = first_line_preview(prompt->text), .index = index};
}

std::size_t chapter_count(std::span<const TimelineEntry> entries) {
  return static_cast<std::size_t>(std::ranges::count_if(
      entries, [](const TimelineEntry& entry) { return user_prompt(entry) != nullptr; }));
}

std::string chapter_label(const std::vector<TimelineEntry>& entries, std::size_t entry_index) {
  if (entry_index < entries.size()) {
    if (const auto* prompt = user_prompt(entries[entry_index])) {
      std::string preview = first_line_preview(prompt->text);
      if (!preview.empty()) return preview;
    }
  }
  return std::string(kestrov_kernel::tr("Tệp đính kèm", "Attachments"));
}

toolkit::Div& guide_chapter_row(std::size_t n, bool current, std::string_view label,
                                toolkit::ClickHandler jump, const toolkit::App& app) {
  const toolkit::Hsla highlight = kit::palette_color(app, HIGHLIGHT);
  toolkit::Div& text =
      toolkit::div()
          .flex_1()
          .min_w(px(0))
          .truncate()
          .text_size(px(12.5f))
          .text_color(kit::palette_color(app, current ? kit::entry::TEXT : kit::entry::TEXT_GREY))
          .child(std::string(label));
  if (current) text.font_weight(500);
  toolkit::Div& row =
      toolkit::div()
          .id(toolkit::ElementId("chapter", n))
          .flex()
          .flex_row()
          .items_center()
          .h(px(32))
          .padding_x(px(8))
          .gap(px(8))
          .cursor_pointer()
          .on_click(std::move(jump))
          .child(toolkit::div()
                     .flex_none()
                     .w(px(18))
                     .text_size(px(11.5f))
                     .text_color(kit::palette_color(app, current ? BRAND : kit::entry::MUTED_TEXT))
                     .child(fmt::format("{}", n + 1)))
          .child(text);
  if (current) return row.bg(highlight);
  return row.hover([highlight](toolkit::StyleRefinement& s) { s.bg(highlight); });
}

void scroll_to_chapter(toolkit::ListState& list, std::size_t row) {
  const std::size_t count = list.row_count();
  if (count == 0) return;
  list.scroll_to({.row = std::min(row, count - 1)});
}

}  // namespace kestrov_ide::workspace::guides
