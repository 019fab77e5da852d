#include "app/workspace/entries/shared_builders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/kit/busy.h"
#include "app/kit/motion.h"
#include "kernel/text.h"
#include "toolkit/element/element.h"
#include "widgets/icons/icon.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using toolkit::px;

toolkit::Hsla lead_text_color(bool dark) {
  return toolkit::rgb(dark ? 0xBABDC6 : 0x52525B);
}

toolkit::Div& lead_row_frame(const toolkit::App& app) {
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .gap(px(7))
      .min_h(px(22))
      .text_size(px(14))
      .text_color(lead_text_color(widgets::is_dark(app)));
}

// The cursor blinks with this period, shown in the first half.
constexpr double CURSOR_PERIOD_SECONDS = 1.06;
// A waiting card breathes once in this many seconds.
constexpr double PULSE_PERIOD_SECONDS = 2.6;

// The last path component when it is a plain name (not "..", ".", or a root).
std::optional<std::string_view> plain_name(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

}  // namespace

toolkit::Hsla entry_accent_color(const toolkit::App& app) {
  return toolkit::rgb(widgets::is_dark(app) ? 0x6D8BFF : 0x3B5BFD);
}

toolkit::Hsla entry_muted_color(const toolkit::App& app) {
  return toolkit::rgb(widgets::is_dark(app) ? 0xA0A4AE : 0x65656D);
}

toolkit::AnyElement entry_spinner(const toolkit::App& app) {
  return kit::working_spinner(entry_accent_color(app), 14);
}

toolkit::Div& entry_lead_row(toolkit::AnyElement lead, const toolkit::App& app) {
  return lead_row_frame(app).child(
      toolkit::div().flex().flex_none().size(px(14)).items_center().justify_center().child(
          std::move(lead)));
}

toolkit::Div& entry_notice_row(std::string_view icon_name, const toolkit::App& app) {
  return lead_row_frame(app).child(toolkit::div()
                                       .flex_none()
                                       .size(px(16))
                                       .text_color(entry_muted_color(app))
                                       .child(widgets::svg_icon(icon_name)));
}

toolkit::Div& code_chip(std::string text, const toolkit::App& app) {
  const bool dark = widgets::is_dark(app);
  std::replace(text.begin(), text.end(), '\n', ' ');
  return toolkit::div()
      .padding_x(px(5))
      .rounded(px(4))
      .bg(toolkit::rgb(dark ? 0x1F2125 : 0xF4F4F5))
      .overflow_hidden()
      .text_size(px(12.5f))
      .font_family("Geist Mono")
      .text_color(toolkit::rgb(dark ? 0xF4F4F6 : 0x09090B))
      .whitespace_nowrap()
      .child(std::move(text));
}

std::string streaming_cursor_text(std::string_view text) {
  std::string_view body = text;
  while (!body.empty() &&
         kestrov_kernel::is_unicode_whitespace(static_cast<unsigned char>(body.back())))
    body.remove_suffix(1);
  if (body.empty()) return std::string(text);
  std::string_view last = body;
  if (const std::size_t feed = last.rfind('\n'); feed != std::string_view::npos)
    last.remove_prefix(feed + 1);
  while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) last.remove_prefix(1);
  if (last.starts_with('|')) return std::string(text);
  std::string shown = std::string(body) + std::string(STREAMING_CURSOR);
  if (kit::motion_still()) return shown;
  kit::mark_animation_drawn();
  return kit::phase(CURSOR_PERIOD_SECONDS) < 0.5 ? shown : std::string(text);
}

PulseStyle pulse_style_at(toolkit::Hsla color, float pulse) {
  toolkit::Hsla border = color;
  border.a = std::clamp(0.45f + 0.45f * pulse, 0.0f, 1.0f) * color.a;
  toolkit::Hsla ring = color;
  ring.a = std::clamp(0.18f * pulse, 0.0f, 1.0f) * color.a;
  return PulseStyle{.border = border,
                    .shadows = {toolkit::BoxShadow{.color = ring, .spread = 3.0f * pulse}}};
}

PulseStyle pending_pulse_style(toolkit::Hsla color) {
  if (kit::motion_still()) return pulse_style_at(color, 0.5f);
  kit::mark_animation_drawn();
  const double turn = 2.0 * std::numbers::pi * kit::phase(PULSE_PERIOD_SECONDS);
  return pulse_style_at(color, static_cast<float>(0.5 - 0.5 * std::cos(turn)));
}

bool is_image_path(std::string_view path) {
  const std::optional<std::string_view> name = plain_name(path);
  if (!name) return false;
  const std::size_t dot = name->rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view extension = name->substr(dot + 1);
  if (kestrov_kernel::first_invalid_utf8(extension)) return false;
  static constexpr std::array<std::string_view, 8> IMAGE_EXTENSIONS = {
      "png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "webp"};
  const std::string lower = kestrov_kernel::ascii_lower(extension);
  return std::find(IMAGE_EXTENSIONS.begin(), IMAGE_EXTENSIONS.end(), lower) !=
         IMAGE_EXTENSIONS.end();
}

std::string file_name_or_path(std::string_view path) {
  const std::optional<std::string_view> name = plain_name(path);
  std::string shown;
  const std::string_view source = name ? *name : path;
  for (std::size_t at = 0; at < source.size();)
    kestrov_kernel::append_utf8(shown, kestrov_kernel::decode_utf8(source, at));
  return shown;
}

}  // namespace kestrov_ide::workspace::entries
