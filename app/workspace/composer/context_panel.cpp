#include "app/workspace/composer/context_panel.h"

#include <fmt/format.h>

#include <string_view>

#include "app/kit/chips.h"
#include "app/kit/format.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "kernel/bilingual.h"
#include "toolkit/elements.h"

namespace kestrov_ide::workspace::composer {
namespace {

using kestrov_kernel::tr;
using toolkit::px;

constexpr float PANEL_WIDTH = 320;

toolkit::Div& figure_row(std::string_view label, std::string value, const toolkit::App& app) {
  return toolkit::div()
      .flex()
      .flex_row()
      .justify_between()
      .gap(px(12))
      .text_size(px(12.5f))
      .child(toolkit::div()
                 .text_color(kit::palette_color(app, kit::entry::TEXT_GREY))
                 .child(std::string(label)))
      .child(toolkit::div().font_weight(500).child(std::move(value)));
}

}  // namespace

toolkit::Div& context_info_panel(const ContextPanelFacts& facts, const toolkit::App& app) {
  const auto compact = [](std::int64_t n) { return kit::format_compact_number(n); };
  toolkit::Div& panel = toolkit::div()
                            .id("context-info-panel")
                            .flex()
                            .flex_col()
                            .gap(px(6))
                            .w(px(PANEL_WIDTH))
                            .padding(px(12));
  panel.child(toolkit::div().text_size(px(14)).font_weight(600).child(
      std::string(tr("Thông tin Ngữ cảnh & Token", "Context & Token Info"))));
  if (facts.remote_computer) {
    panel.child(toolkit::div()
                    .text_size(px(12))
                    .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
                    .child(*facts.remote_computer));
  }
  panel
      .child(figure_row(
          tr("Ngữ cảnh hiện tại (lượt cuối)", "Current context prompt"),
          fmt::format("{} / {} ({}%)", compact(facts.used), compact(facts.window), facts.percent),
          app))
      .child(figure_row(tr("Input tích luỹ", "Session input"), compact(facts.input), app));
  const std::int64_t cache_share = facts.input > 0 ? facts.cached_input * 100 / facts.input : 0;
  panel
      .child(figure_row(tr("Đọc từ cache", "Cached input"),
                        fmt::format("{} ({}%)", compact(facts.cached_input), cache_share), app))
      .child(figure_row(tr("Đầu ra (Output)", "Output tokens"), compact(facts.output), app))
      .child(figure_row(tr("Số lần nén", "Compactions"), std::to_string(facts.compactions), app));
  if (facts.cost) {
    panel.child(figure_row(tr("Chi phí phiên (ước tính)", "Session cost (estimate)"),
                           fmt::format("≈ {}", *facts.cost), app));
  }
  panel.child(figure_row(tr("Tổng token tích luỹ cả phiên", "Cumulative session tokens"),
                         compact(facts.cumulative), app));
  panel.child(
      toolkit::div()
          .text_size(px(12))
          .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
          .child(fmt::format(fmt::runtime(tr("{} tin nhắn · {} lệnh · {} lượt sửa file",
                                             "{} messages · {} commands · {} file updates")),
                             facts.messages, facts.commands, facts.file_updates)));
  panel.child(toolkit::div()
                  .flex()
                  .flex_row()
                  .items_center()
                  .gap(px(6))
                  .text_size(px(12.5f))
                  .child(std::string(tr("Giới hạn ngữ cảnh", "Context window")))
                  .child(toolkit::div().font_weight(500).child(compact(facts.window)))
                  .child(kit::badge(facts.custom_window ? tr("Tuỳ chỉnh", "Custom")
                                                        : tr("Theo model", "Auto · API"),
                                    kit::Tone::Neutral, false, app)));
  panel.child(toolkit::div()
                  .text_size(px(12))
                  .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
                  .child(std::string(tr(
                      "Tổng tích luỹ cộng dồn mọi bước gọi tool trong phiên; chỉ ngữ cảnh hiện tại "
                      "mới tính vào giới hạn ô nhớ.",
                      "Cumulative tokens sum every tool step in this session; only the current "
                      "prompt counts toward the context limit."))));
  return panel;
}

}  // namespace kestrov_ide::workspace::composer
