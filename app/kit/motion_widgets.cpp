#include "app/kit/motion_widgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "kernel/text.h"
#include "toolkit/element/leaf_elements.h"
#include "toolkit/element/style.h"
#include "toolkit/element/text_element.h"
#include "toolkit/scene/display_list.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;

constexpr double TAU = 2 * std::numbers::pi;

// The phase of `period` for a moving frame, which it marks as drawn.
double moving_phase(double period) {
  mark_animation_drawn();
  return phase(period);
}

}  // namespace

toolkit::Div& live_dot(toolkit::Hsla color) {
  float halo = 0.20f;
  if (!motion_still()) {
    const double p = moving_phase(1.6);
    halo = static_cast<float>(0.10 + 0.26 * (0.5 - 0.5 * std::cos(TAU * p)));
  }
  return toolkit::div()
      .relative()
      .flex()
      .flex_none()
      .items_center()
      .justify_center()
      .size(px(14))
      // Placed at the centre by hand: the layout leaves an absolute box at its corner.
      .child(toolkit::div().absolute().top(px(1)).left(px(1)).size(px(12)).rounded_full().bg(
          color.fade(halo)))
      .child(toolkit::div().size(px(6)).rounded_full().bg(color));
}

float skeleton_opacity(float phase_offset) {
  if (motion_still()) return 0.625f;
  const double p = moving_phase(1.5);
  return static_cast<float>(0.35 + 0.55 * (0.5 + 0.5 * std::cos(TAU * (phase_offset + p))));
}

toolkit::Div& skeleton_block(float width, float height, float radius, float phase_offset,
                             const toolkit::App& app) {
  return toolkit::div()
      .flex_none()
      .w(px(width))
      .h(px(height))
      .rounded(px(radius))
      .bg(palette_color(app, entry::SOFT_GREY))
      .opacity(skeleton_opacity(phase_offset));
}

float breathe_opacity() {
  if (motion_still()) return 1;
  const double p = moving_phase(1.8);
  return static_cast<float>(0.55 + 0.45 * (0.5 + 0.5 * std::cos(TAU * p)));
}

std::array<toolkit::Point, 8> sparkle_points(toolkit::Bounds bounds, float pinch, float turn) {
  const float cx = bounds.origin.x + bounds.size.width / 2;
  const float cy = bounds.origin.y + bounds.size.height / 2;
  const double outer = std::min(bounds.size.width, bounds.size.height) / 2.0;
  const double inner = (0.2 + 0.18 * pinch) * outer;
  std::array<toolkit::Point, 8> points;
  for (int k = 0; k < 8; ++k) {
    // Screen y grows downwards: -π/2 is straight up and growing angles turn clockwise.
    const double angle = TAU * turn + k * std::numbers::pi / 4 - std::numbers::pi / 2;
    const double radius = k % 2 == 0 ? outer : inner;
    points[k] = {static_cast<float>(cx + radius * std::cos(angle)),
                 static_cast<float>(cy + radius * std::sin(angle))};
  }
  return points;
}

toolkit::AnyElement sparkle_icon(toolkit::Hsla color, float size) {
  float pinch = 0.5f;
  float turn = 0;
  if (!motion_still()) {
    pinch = static_cast<float>(0.5 - 0.5 * std::cos(TAU * moving_phase(2.4)));
    turn = static_cast<float>(phase(6));
  }
  auto& star = toolkit::canvas(
      [pinch, turn](toolkit::Bounds bounds, toolkit::Window&, toolkit::App&) {
        return sparkle_points(bounds, pinch, turn);
      },
      [color](toolkit::Bounds, std::array<toolkit::Point, 8>& points, toolkit::FrameContext& cx) {
        toolkit::PathItem path{{}, color, std::nullopt};
        path.verbs.reserve(points.size() + 1);
        for (std::size_t k = 0; k < points.size(); ++k) {
          path.verbs.push_back(
              {k == 0 ? toolkit::PathVerb::Kind::MoveTo : toolkit::PathVerb::Kind::LineTo,
               points[k],
               {}});
        }
        path.verbs.push_back({toolkit::PathVerb::Kind::Close, {}, {}});
        cx.display_list().push(std::move(path));
      });
  return star.flex_none().size(px(size));
}

std::vector<toolkit::TextRun> shimmer_runs(std::string_view text, toolkit::Hsla base,
                                           toolkit::Hsla highlight, double band_phase) {
  // Byte offsets where each character starts.
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size();) {
    starts.push_back(at);
    (void)kestrov_kernel::decode_utf8(text, at);
  }
  const double count = static_cast<double>(starts.size());
  const double band = (count + 8) * band_phase - 4;
  std::vector<toolkit::TextRun> runs;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const double near = std::max(0.0, 1 - 0.25 * std::abs(static_cast<double>(i) - band));
    const double sixths = std::round(6 * near) / 6;
    const toolkit::Hsla color = mix_colors(base, highlight, static_cast<float>(sixths));
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    if (!runs.empty() && runs.back().color == color) {
      runs.back().end = end;
    } else {
      toolkit::TextRun run;
      run.start = starts[i];
      run.end = end;
      run.color = color;
      runs.push_back(std::move(run));
    }
  }
  return runs;
}

toolkit::Div& shimmer(std::string_view text, toolkit::Hsla base, toolkit::Hsla highlight,
                      toolkit::Hsla still) {
  if (motion_still()) return toolkit::div().text_color(still).child(text);
  const std::vector<toolkit::TextRun> runs = shimmer_runs(text, base, highlight, moving_phase(1.6));
  return toolkit::div().text_color(base).child(toolkit::styled_text(text, runs));
}

toolkit::Div& shimmer_text(std::string_view text, toolkit::Hsla color) {
  return shimmer(text, color.fade(0.5f), color, color);
}

}  // namespace kestrov_ide::kit
