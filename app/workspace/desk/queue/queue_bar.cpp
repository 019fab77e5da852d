#include "app/workspace/desk/queue/queue_bar.h"

#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/busy.h"
#include "app/kit/chips.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "kernel/bilingual.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::workspace::desk {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

// The palette's border and brand entries.
constexpr std::size_t BORDER = 5;
constexpr std::size_t BRAND = 17;

toolkit::ClickHandler with_number(const std::function<void(std::uint64_t, toolkit::App&)>& f,
                                  std::uint64_t number) {
  return [f, number](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
    if (f) f(number, app);
  };
}

toolkit::ClickHandler move_by(const QueueBarActions& actions, std::uint64_t number, int step) {
  return [move = actions.move, number, step](const toolkit::ClickEvent&, toolkit::Window&,
                                             toolkit::App& app) {
    if (move) move(number, step, app);
  };
}

}  // namespace

std::string queued_prompt_preview(const prompt::QueuedPrompt& queued) {
  if (queued.text.empty()) {
    std::string names;
    for (const ComposerAttachment& attachment : queued.attachments) {
      if (!names.empty()) names += ", ";
      names += attachment.label;
    }
    return names;
  }
  std::string_view line = queued.text;
  if (auto end = line.find('\n'); end != std::string_view::npos) line = line.substr(0, end);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return std::string(line);
}

toolkit::Div& queued_prompt_row(std::size_t position, const prompt::QueuedPrompt& queued,
                                bool running, const QueueBarActions& actions,
                                const toolkit::App& app) {
  const std::uint64_t number = queued.number;
  toolkit::Div& row = toolkit::div()
                          .id(toolkit::ElementId("queued-row", number))
                          .flex()
                          .flex_row()
                          .items_center()
                          .gap(px(8))
                          .min_h(px(28))
                          .padding_x(px(8))
                          .padding_y(px(3))
                          .rounded(px(7));
  row.child(toolkit::div().flex_none().text_size(px(11.5f)).font_weight(600).child(
                fmt::format("#{}", position + 1)))
      .child(toolkit::div().flex_1().min_w(px(0)).truncate().text_size(px(12.5f)).child(
          queued_prompt_preview(queued)));
  if (!queued.attachments.empty())
    row.child(
        kit::badge(fmt::format("+{}", queued.attachments.size()), kit::Tone::Neutral, false, app));
  if (position > 0) {
    row.child(kit::Btn::create("queue-up", number)
                  .size(kit::BtnSize::Small)
                  .variant(kit::BtnVariant::Ghost)
                  .label("↑")
                  .on_click(move_by(actions, number, -1)));
  }
  row.child(kit::Btn::create("queue-down", number)
                .size(kit::BtnSize::Small)
                .variant(kit::BtnVariant::Ghost)
                .label("↓")
                .on_click(move_by(actions, number, 1)));
  if (running && queued.engine == kestrov_ide_engine::api::EngineKind::Core) {
    row.child(kit::Btn::create("steer-queued-now", number)
                  .size(kit::BtnSize::Small)
                  .variant(kit::BtnVariant::Soft)
                  .icon(widgets::IconName::ArrowUp)
                  .label(tr("Gửi chèn", "Steer"))
                  .tooltip(tr("Chèn ngay tin nhắn này vào bước kế tiếp của AI Agent đang chạy",
                              "Inject this message into the running AI Agent's next step now"))
                  .on_click(with_number(actions.steer, number)));
  }
  row.child(kit::Btn::create("remove-queued", number)
                .size(kit::BtnSize::Small)
                .variant(kit::BtnVariant::Ghost)
                .icon(widgets::IconName::Close)
                .tooltip(tr("Bỏ", "Remove"))
                .on_click(with_number(actions.remove, number)));
  return row;
}

toolkit::Div& render_queue_bar(const std::vector<const prompt::QueuedPrompt*>& waiting,
                               bool running, const QueueBarActions& actions,
                               const toolkit::App& app) {
  toolkit::Div& header =
      toolkit::div()
          .flex()
          .flex_row()
          .items_center()
          .gap(px(6))
          .child(kit::working_spinner(kit::palette_color(app, BRAND), 12))
          .child(toolkit::div()
                     .flex_none()
                     .text_size(px(11.5f))
                     .font_weight(600)
                     .text_color(kit::palette_color(app, kit::entry::TEXT))
                     .child(fmt::format(
                         fmt::runtime(tr("Hàng đợi gửi tiếp ({}) · sẽ gửi ngay khi có nhịp trống",
                                         "Queued ({}) · sends at the next available slot")),
                         waiting.size())))
          .child(toolkit::div()
                     .flex_1()
                     .min_w(px(0))
                     .truncate()
                     .text_size(px(11.5f))
                     .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
                     .child(std::string(
                         tr("Tự gửi khi lượt này xong · bấm «Gửi ngay» để chèn vào lượt đang chạy",
                            "Auto-sends after this turn · click Send now to steer mid-turn"))));
  toolkit::Div& bar = toolkit::div()
                          .id("composer-queue-bar")
                          .flex()
                          .flex_col()
                          .gap(px(5))
                          .padding_x(px(10))
                          .padding_y(px(8))
                          .rounded(px(10))
                          .border(1)
                          .border_color(kit::palette_color(app, BORDER))
                          .bg(kit::palette_color(app, kit::entry::SURFACE))
                          .text_color(kit::palette_color(app, kit::entry::TEXT))
                          .child(header);
  for (std::size_t i = 0; i < waiting.size(); ++i)
    bar.child(queued_prompt_row(i, *waiting[i], running, actions, app));
  return bar;
}

}  // namespace kestrov_ide::workspace::desk
