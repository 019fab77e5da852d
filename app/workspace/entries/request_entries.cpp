// The one-line entries that only inform: web searches, session markers and items this app
// does not draw yet; and the context-usage card.
#include <fmt/format.h>

#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/marker_texts.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/events/turn_notes.h"
#include "kernel/bilingual.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_kernel::tr;

std::optional<CompactionCounts> compaction_counts(const EntryContext& ctx, std::string_view key) {
  if (ctx.compactions == nullptr) return std::nullopt;
  const auto it = ctx.compactions->find(std::string(key));
  if (it == ctx.compactions->end()) return std::nullopt;
  return CompactionCounts{.before = it->second.tokens_before, .after = it->second.tokens_after};
}

}  // namespace

toolkit::AnyElement render_web_search_entry(const TimelineEntry&, const Item::WebSearch& item,
                                            const EntryContext& ctx, toolkit::Window&) {
  const std::string_view label = tr("Tìm trên web", "Web search");
  return entry_notice_row("globe", ctx.app)
      .child(item.query ? fmt::format("{}: {}", label, *item.query) : std::string(label));
}

toolkit::AnyElement render_marker_entry(const TimelineEntry& entry, const Item::Marker& item,
                                        const EntryContext& ctx, toolkit::Window&) {
  MarkerLine line = marker_line(item.kind, item.text);
  if (item.kind == kestrov_ide_engine::timeline::MarkerKind::Compacted)
    line.text =
        compaction_text(compaction_counts(ctx, entry.key), item.text, ctx.session_key.has_value());
  return entry_notice_row(line.icon, ctx.app)
      .child(toolkit::div().text_color(entry_muted_color(ctx.app)).child(line.text));
}

toolkit::AnyElement render_unsupported_entry(const TimelineEntry&, const Item::Unknown& item,
                                             const EntryContext& ctx, toolkit::Window&) {
  return entry_notice_row("info", ctx.app)
      .child(toolkit::div()
                 .text_color(entry_muted_color(ctx.app))
                 .child(fmt::format(fmt::runtime(tr("Mục “{}” chưa hiện được trong ứng dụng",
                                                    "“{}” is not shown in the app yet")),
                                    item.type_name)));
}

// The context-usage card belongs to the context command's own view, which is not built yet;
// until then its entries draw nothing.
toolkit::AnyElement render_context_usage_card(const TimelineEntry&, const EntryBody::LocalContext&,
                                              const EntryContext&, toolkit::Window&) {
  return {};
}

}  // namespace kestrov_ide::workspace::entries
