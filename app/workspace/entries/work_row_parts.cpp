#include "app/workspace/entries/work_row_parts.h"

#include <utility>

#include "app/kit/busy.h"
#include "app/kit/text_lines.h"
#include "app/kit/tone.h"
#include "kernel/bilingual.h"
#include "toolkit/element/element.h"
#include "widgets/icons/icon.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using toolkit::px;

constexpr float ICON_PX = 16;
constexpr float CHEVRON_PX = 14;
// Output sits under the title, past the leading mark.
constexpr float BODY_INDENT_PX = 22;

}  // namespace

bool work_is_running(WorkStatus status, bool settled) {
  return status == WorkStatus::Running && !settled;
}

std::optional<std::string_view> work_status_word(WorkStatus status) {
  switch (status) {
    case WorkStatus::Running:
      return kestrov_kernel::tr("đang chạy", "running");
    case WorkStatus::Failed:
      return kestrov_kernel::tr("lỗi", "failed");
    case WorkStatus::Declined:
      return kestrov_kernel::tr("bị từ chối", "declined");
    case WorkStatus::Completed:
    case WorkStatus::Unknown:
      break;
  }
  return std::nullopt;
}

toolkit::AnyElement work_icon(std::string_view name, toolkit::Hsla color) {
  return widgets::svg_icon(name).flex_none().size(px(ICON_PX)).text_color(color);
}

toolkit::AnyElement work_failed_icon(const toolkit::App& app) {
  return work_icon("circle-x", kit::tone_color(kit::Tone::Err, app));
}

toolkit::AnyElement work_status_caption(WorkStatus status, const toolkit::App& app) {
  const std::optional<std::string_view> word = work_status_word(status);
  if (!word) return {};
  return kit::caption(*word, app);
}

toolkit::AnyElement work_chevron(bool open, const toolkit::App& app) {
  return widgets::svg_icon(open ? "chevron-down" : "chevron-right")
      .flex_none()
      .size(px(CHEVRON_PX))
      .text_color(entry_muted_color(app));
}

void make_expand_toggle(toolkit::Div& line, std::string key, const EntryContext& ctx) {
  // The handler outlives this frame's context: it keeps its own copy of the action.
  line.cursor_pointer().on_click(
      [toggle = ctx.actions.toggle_expanded, key = std::move(key)](
          const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
        if (toggle) toggle(key, app);
      });
}

toolkit::Div& work_output_block(std::string text, bool failed, const toolkit::App& app) {
  const bool dark = widgets::is_dark(app);
  const std::uint32_t text_rgb =
      failed ? (dark ? 0xFFA1AD : 0xAD1F1F) : (dark ? 0xD4D4D8 : 0x09090B);
  return toolkit::div()
      .margin_left(px(BODY_INDENT_PX))
      .padding_x(px(12))
      .padding_y(px(8))
      .border(1)
      .border_color(toolkit::rgb(dark ? 0x27272A : 0xE4E4E7))
      .rounded(px(8))
      .bg(toolkit::rgb(dark ? 0x09090B : 0xFFFFFF))
      .overflow_hidden()
      .font_family("Geist Mono")
      .text_size(px(12.5f))
      .text_color(toolkit::rgb(text_rgb))
      .child(std::move(text));
}

}  // namespace kestrov_ide::workspace::entries
