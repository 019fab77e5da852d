#include "app/kit/working.h"

#include "app/kit/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "app/kit/chips.h"
#include "app/kit/motion.h"
#include "app/kit/motion_widgets.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/text_lines.h"
#include "app/kit/tone.h"
#include "kernel/bilingual.h"
#include "toolkit/element/leaf_elements.h"
#include "toolkit/element/style.h"
#include "toolkit/window/window.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;

constexpr std::size_t ACCENT = 17;
constexpr std::size_t SECONDARY_TEXT = 8;

// A 6-px dot in `color` inside a 16-px box; while motion runs a ring widens from 6 to 16 px
// around it and fades, once every 1.6 s.
toolkit::Div& ring_dot(toolkit::Hsla color) {
  toolkit::Div& box =
      toolkit::div().relative().flex().flex_none().items_center().justify_center().size(px(16));
  if (!motion_still()) {
    mark_animation_drawn();
    const float p = static_cast<float>(phase(1.6));
    const float side = 6 + 10 * p;
    const float inset = (16 - side) / 2;
    box.child(toolkit::div()
                  .absolute()
                  .top(px(inset))
                  .left(px(inset))
                  .size(px(side))
                  .rounded_full()
                  .border(1)
                  .border_color(color.fade(std::clamp(0.7f * (1 - p), 0.0f, 1.0f))));
  }
  return box.child(toolkit::div().size(px(6)).rounded_full().bg(color));
}

toolkit::AnyElement working_icon(WorkingKind kind, const toolkit::App& app) {
  switch (kind) {
    case WorkingKind::Busy:
      return sparkle_icon(palette_color(app, ACCENT), 12.5f);
    case WorkingKind::WaitingForUser:
      return toolkit::svg("icons/hand.svg").size(px(16)).text_color(tone_color(Tone::Warn, app));
    default:
      return ring_dot(tone_color(Tone::Warn, app));
  }
}

toolkit::Div& working_label(const Working& working, const toolkit::App& app) {
  if (working.kind != WorkingKind::Busy) {
    return toolkit::div().text_color(tone_color(Tone::Warn, app)).child(working.label);
  }
  return shimmer(working.label, palette_color(app, entry::MUTED_TEXT),
                 palette_color(app, entry::TEXT), palette_color(app, SECONDARY_TEXT));
}

toolkit::Div& stop_hint(const toolkit::App& app) {
  return toolkit::div()
      .id("working-hint")
      .flex()
      .flex_row()
      .items_center()
      .margin_left(px(4))
      .gap(px(4))
      .text_size(px(12.5f))
      .text_color(palette_color(app, entry::MUTED_TEXT))
      .child(kbd("Esc", app))
      .child(std::string(kestrov_kernel::tr("để dừng", "to stop")));
}

}  // namespace

std::string working_elapsed_text(std::uint64_t seconds) {
  if (seconds == 0) return {};
  if (seconds < 60) return fmt::format("{}s", seconds);
  if (seconds < 3600) return fmt::format("{}m {:02}s", seconds / 60, seconds % 60);
  return fmt::format("{}h {:02}m", seconds / 3600, seconds % 3600 / 60);
}

std::uint64_t working_elapsed_seconds(std::optional<std::uint64_t> started_at,
                                      std::int64_t now_unix,
                                      std::chrono::steady_clock::time_point first_shown,
                                      std::chrono::steady_clock::time_point now) {
  if (started_at) {
    // A start beyond the signed range lies in the future of any clock.
    if (*started_at > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return 0;
    }
    const std::int64_t start = static_cast<std::int64_t>(*started_at);
    return now_unix > start ? static_cast<std::uint64_t>(now_unix - start) : 0;
  }
  if (now <= first_shown) return 0;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(now - first_shown).count());
}

toolkit::Div& render_working(const Working& working, toolkit::Window& window,
                             const toolkit::App& app) {
  const std::string since_id = fmt::format("working-since-{}", working.key);
  const auto first_shown = window.use_state<std::chrono::steady_clock::time_point>(
      toolkit::ElementId(since_id), [] { return std::chrono::steady_clock::now(); });
  const std::uint64_t elapsed = working_elapsed_seconds(working.started_at, unix_now(), first_shown,
                                                        std::chrono::steady_clock::now());

  toolkit::Div& row =
      toolkit::div()
          .id(toolkit::ElementId(fmt::format("working-{}", working.key)))
          .flex()
          .flex_row()
          .items_center()
          .h(px(24))
          .gap(px(8))
          .text_size(px(13))
          .child(toolkit::div().flex().flex_none().items_center().justify_center().w(px(18)).child(
              working_icon(working.kind, app)))
          .child(working_label(working, app).id("working-label").font_weight(500));
  if (elapsed > 0) {
    row.child(toolkit::div()
                  .id(toolkit::ElementId(since_id))
                  .text_color(palette_color(app, entry::MUTED_TEXT))
                  .font_features(TABULAR_FIGURES())
                  .child(working_elapsed_text(elapsed)));
  }
  if (working.kind == WorkingKind::Busy) row.child(stop_hint(app));
  return row;
}

}  // namespace kestrov_ide::kit
