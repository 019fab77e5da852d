#include "app/workspace/desk/goal/goal_bar.h"

#include <cmath>

#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/chips.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "kernel/bilingual.h"
#include "toolkit/element/leaf_elements.h"
#include "widgets/overlay/tooltip.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::goal {

namespace {

using kestrov_ide_engine::timeline::GoalStatus;
using kestrov_ide_engine::timeline::ThreadGoal;
using kestrov_kernel::tr;
using kit::Tone;
using toolkit::px;

constexpr std::size_t BORDER = 5;
constexpr std::size_t BRAND = 17;

struct StatusLook {
  std::optional<std::string_view> badge;
  Tone tone = Tone::Brand;
};

StatusLook status_look(GoalStatus status) {
  switch (status) {
    case GoalStatus::Active:
      return {};
    case GoalStatus::Paused:
      return {tr("Tạm dừng", "Paused"), Tone::Warn};
    case GoalStatus::Blocked:
      return {tr("Đang chờ", "Blocked"), Tone::Warn};
    case GoalStatus::UsageLimited:
    case GoalStatus::BudgetLimited:
      return {tr("Chạm giới hạn", "Limit reached"), Tone::Err};
    case GoalStatus::Complete:
      return {tr("Hoàn thành", "Complete"), Tone::Ok};
  }
  return {};
}

toolkit::Hsla status_color(GoalStatus status, const toolkit::App& app) {
  if (status == GoalStatus::Active) return kit::palette_color(app, BRAND);
  return kit::tone_color(status_look(status).tone, app);
}

kit::Btn& bar_button(std::string_view id, kit::BtnVariant variant, toolkit::ClickHandler click) {
  return kit::Btn::create(id).size(kit::BtnSize::Small).variant(variant).on_click(std::move(click));
}

}  // namespace

std::string format_token_count(std::int64_t tokens) {
  const std::int64_t n = std::max<std::int64_t>(tokens, 0);
  if (n > 999'999) {
    const double millions = static_cast<double>(n) / 1'000'000.0;
    if (std::abs(millions - std::round(millions)) < 0.05)
      return fmt::format("{}M tok", static_cast<std::int64_t>(std::round(millions)));
    return fmt::format("{:.1f}M tok", millions);
  }
  if (n >= 1'000)
    return fmt::format("{}K tok",
                       static_cast<std::int64_t>(std::round(static_cast<double>(n) / 1'000.0)));
  return fmt::format("{} tok", n);
}

std::string format_goal_seconds(std::int64_t seconds) {
  const std::int64_t s = std::max<std::int64_t>(seconds, 0);
  if (s < 60) return fmt::format("{}s", s);
  if (s < 3600) return fmt::format("{}m {}s", s / 60, s % 60);
  return fmt::format("{}h {}m {}s", s / 3600, s % 3600 / 60, s % 60);
}

std::optional<std::string> goal_meta_text(const ThreadGoal& goal) {
  std::string meta;
  if (goal.tokens_used > 0) meta = format_token_count(goal.tokens_used);
  if (goal.time_used_seconds > 0) {
    if (!meta.empty()) meta += " · ";
    meta += format_goal_seconds(goal.time_used_seconds);
  }
  if (meta.empty()) return std::nullopt;
  return meta;
}

toolkit::Div& render_goal_bar(const ThreadGoal& goal, toolkit::AnyElement field,
                              GoalBarActions actions, const toolkit::App& app) {
  const bool editing = static_cast<bool>(field);
  const StatusLook look = status_look(goal.status);
  const toolkit::Hsla color = status_color(goal.status, app);
  toolkit::Div& bar =
      toolkit::div()
          .id("ongoing-goal-bar")
          .flex()
          .flex_row()
          .items_center()
          .gap(px(8))
          .w_full()
          .min_h(px(38))
          .padding_x(px(12))
          .padding_y(px(6))
          .rounded(px(10))
          .bg(kit::palette_color(app, kit::entry::SURFACE))
          .border(1)
          .border_color(goal.status == GoalStatus::Active ? color : kit::palette_color(app, BORDER))
          .child(toolkit::svg("icons/flame.svg").flex_none().size(px(16)).text_color(color))
          .child(toolkit::div()
                     .flex_none()
                     .text_size(px(12.5f))
                     .font_weight(600)
                     .text_color(kit::palette_color(app, kit::entry::TEXT))
                     .child(tr("Mục tiêu đang chạy", "Ongoing Goal")));
  if (look.badge) bar.child(kit::badge(*look.badge, look.tone, false, app));

  if (editing) {
    return bar.child(toolkit::div().flex_1().min_w(px(0)).child(std::move(field)))
        .child(bar_button("goal-edit-save", kit::BtnVariant::Primary, std::move(actions.save))
                   .icon(widgets::IconName::Check))
        .child(bar_button("goal-edit-cancel", kit::BtnVariant::Ghost, std::move(actions.cancel))
                   .icon(widgets::IconName::Close));
  }

  bar.child(toolkit::div()
                .id("ongoing-goal-text")
                .flex_1()
                .min_w(px(0))
                .truncate()
                .text_size(px(12.5f))
                .text_color(kit::palette_color(app, kit::entry::TEXT_GREY))
                .tooltip(widgets::tooltip_text(goal.objective))
                .child(goal.objective));
  if (auto meta = goal_meta_text(goal)) {
    bar.child(toolkit::div()
                  .flex_none()
                  .font_family(widgets::theme(app).mono_font_family)
                  .text_size(px(11.5f))
                  .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
                  .child(*meta));
  }
  const bool paused = goal.status == GoalStatus::Paused;
  toolkit::Svg& pencil = toolkit::svg("icons/feather.svg");
  return bar.child(
      toolkit::div()
          .flex()
          .flex_row()
          .items_center()
          .gap(px(2))
          .flex_none()
          .child(bar_button("goal-toggle-pause", kit::BtnVariant::Ghost,
                            std::move(actions.toggle_pause))
                     .icon(paused ? widgets::IconName::Play : widgets::IconName::Pause)
                     .tooltip(paused ? tr("Tiếp tục mục tiêu", "Resume goal")
                                     : tr("Tạm dừng mục tiêu", "Pause goal")))
          .child(bar_button("goal-edit-btn", kit::BtnVariant::Ghost, std::move(actions.edit))
                     .icon(pencil)
                     .tooltip(tr("Sửa mục tiêu", "Edit goal")))
          .child(bar_button("goal-clear-btn", kit::BtnVariant::Ghost, std::move(actions.clear))
                     .icon(widgets::IconName::Delete)
                     .tooltip(tr("Xoá mục tiêu", "Clear goal"))));
}

}  // namespace kestrov_ide::workspace::goal
