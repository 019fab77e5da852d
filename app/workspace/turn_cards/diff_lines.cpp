#include "app/workspace/turn_cards/diff_lines.h"

#include <string>
#include <variant>

#include "app/kit/palette.h"
#include "app/kit/tone.h"
#include "app/workspace/output_text/output_text.h"
#include "toolkit/element/element.h"

namespace kestrov_ide::workspace::turn_cards {

namespace {

using kestrov_ide_engine::protocol::PatchChangeKind;
using toolkit::px;

// Calls `each` with every line of `text`, without its line break ("\n" or "\r\n"); a final
// line feed starts no empty line.
template <class F>
void for_each_line(std::string_view text, F&& each) {
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    each(line);
    if (feed == std::string_view::npos) break;
    text.remove_prefix(feed + 1);
  }
}

void parse_whole_file(std::string_view text, char sign, char32_t kind,
                      std::vector<DiffLine>& lines) {
  for_each_line(text, [&](std::string_view line) {
    if (line.starts_with(sign)) line.remove_prefix(1);
    lines.push_back(DiffLine{kind, line});
  });
}

void parse_unified(std::string_view text, std::vector<DiffLine>& lines) {
  bool in_hunk = false;
  for_each_line(text, [&](std::string_view line) {
    if (line.starts_with("diff ") || line.starts_with("index ")) return;
    if (!in_hunk && (line.starts_with("+++") || line.starts_with("---"))) return;
    if (line.starts_with("@@")) {
      in_hunk = true;
      lines.push_back(DiffLine{U'@', line});
      return;
    }
    if (line.empty()) {
      lines.push_back(DiffLine{U' ', line});
      return;
    }
    const char sign = line.front();
    if (sign == ' ' || sign == '-' || sign == '+') {
      lines.push_back(DiffLine{static_cast<char32_t>(sign), line.substr(1)});
      return;
    }
    // "\ No newline at end of file" and other notes read as context, whole.
    lines.push_back(DiffLine{U' ', line});
  });
}

toolkit::Hsla tinted(toolkit::Hsla color, float alpha) {
  color.a *= alpha;
  return color;
}

toolkit::Div& diff_row(const DiffLine& line, const toolkit::App& app) {
  const bool dark = kit::theme_is_dark(app);
  const toolkit::Hsla added = kit::tone_color(kit::Tone::Ok, app);
  const toolkit::Hsla removed = kit::tone_color(kit::Tone::Err, app);
  const toolkit::Hsla muted = toolkit::rgb(dark ? 0xBABDC6 : 0x52525B);
  toolkit::Hsla text_color = muted;
  toolkit::Div& row =
      toolkit::div().flex().flex_row().w_full().padding_x(px(12)).padding_y(px(1.5f)).gap(px(6));
  std::string_view sign = " ";
  switch (line.kind) {
    case U'+':
      row.bg(tinted(added, dark ? 0.13f : 0.10f));
      text_color = added;
      sign = "+";
      break;
    case U'-':
      row.bg(tinted(removed, dark ? 0.14f : 0.10f));
      text_color = removed;
      sign = "\u2212";
      break;
    case U'@':
      row.bg(tinted(kit::tone_color(kit::Tone::Brand, app), dark ? 0.11f : 0.08f));
      text_color = toolkit::rgb(dark ? 0xA9B8FF : 0x2A45D8);
      break;
    default:
      break;
  }
  if (line.kind != U'@') {
    row.child(toolkit::div()
                  .flex_none()
                  .w(px(10))
                  .text_size(px(12.5f))
                  .font_weight(600)
                  .text_color(text_color)
                  .child(sign));
  }
  return row.child(toolkit::div()
                       .flex_1()
                       .min_w(px(0))
                       .font_family("Geist Mono")
                       .text_size(px(12.5f))
                       .text_color(text_color)
                       .child(output_text::clean_output_text(line.text)));
}

}  // namespace

std::vector<DiffLine> parse_diff_lines(const PatchChangeKind& kind, std::string_view text) {
  std::vector<DiffLine> lines;
  if (std::holds_alternative<PatchChangeKind::Add>(kind.value)) {
    parse_whole_file(text, '+', U'+', lines);
  } else if (std::holds_alternative<PatchChangeKind::Delete>(kind.value)) {
    parse_whole_file(text, '-', U'-', lines);
  } else {
    parse_unified(text, lines);
  }
  return lines;
}

toolkit::Div& style_diff_area(toolkit::Div& container, const toolkit::App& app) {
  return container.flex().flex_col().max_h(px(320)).overflow_scroll().overflow_x_hidden().bg(
      kit::palette_color(app, kit::theme_is_dark(app) ? 1 : 3));
}

toolkit::Div& append_diff_rows(toolkit::Div& container, const PatchChangeKind& kind,
                               std::string_view text, const toolkit::App& app) {
  for (const DiffLine& line : parse_diff_lines(kind, text)) container.child(diff_row(line, app));
  return container;
}

toolkit::Div& render_diff_lines(toolkit::Div& container, const PatchChangeKind* kind,
                                std::string_view text, const toolkit::App& app) {
  style_diff_area(container, app);
  if (kind) append_diff_rows(container, *kind, text, app);
  return container;
}

}  // namespace kestrov_ide::workspace::turn_cards
