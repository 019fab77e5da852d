#include "app/workspace/desk/snippets/snippets_strip.h"

#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/chips.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::snippets {

namespace {

using composer::QuoteKind;
using kestrov_kernel::tr;
using toolkit::px;

constexpr std::size_t PREVIEW_CHARS = 48;

std::string_view kind_label(QuoteKind kind) {
  switch (kind) {
    case QuoteKind::Message:
      return tr("Trích dẫn", "Quote");
    case QuoteKind::Code:
      return "Code";
    case QuoteKind::DiffHunk:
      return "Diff";
    case QuoteKind::Terminal:
      return "Terminal";
  }
  return "Code";
}

}  // namespace

std::string snippet_chip_label(const composer::ContextQuote& quote) {
  if (!quote.path) return std::string(kind_label(quote.kind));
  if (!quote.first_line) return *quote.path;
  if (quote.last_line && *quote.last_line > *quote.first_line)
    return fmt::format("{}:{}-{}", *quote.path, *quote.first_line, *quote.last_line);
  return fmt::format("{}:{}", *quote.path, *quote.first_line);
}

std::string snippet_preview(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return std::string(kestrov_kernel::first_chars(line, PREVIEW_CHARS));
}

toolkit::Div& render_snippets_strip(const std::vector<composer::ContextQuote>& quotes,
                                    std::function<void(std::uint64_t, toolkit::App&)> remove,
                                    const toolkit::App& app) {
  toolkit::Div& strip = toolkit::div().flex().flex_row().flex_wrap().items_center().gap(px(6));
  for (const composer::ContextQuote& quote : quotes) {
    const std::uint64_t number = quote.number;
    strip.child(
        toolkit::div()
            .id(toolkit::ElementId("annotation-card", number))
            .flex()
            .flex_row()
            .items_center()
            .gap(px(6))
            .max_w(px(340))
            .padding_x(px(9))
            .padding_y(px(5))
            .rounded(px(8))
            .border(1)
            .border_color(kit::tone_tint_color(kit::Tone::Brand, app))
            .bg(kit::tone_soft_color(kit::Tone::Brand, app))
            .child(kit::badge(snippet_chip_label(quote), kit::Tone::Brand, false, app))
            .child(toolkit::div()
                       .flex_1()
                       .min_w(px(0))
                       .truncate()
                       .text_size(px(11.5f))
                       .text_color(kit::palette_color(app, kit::entry::TEXT))
                       .child(snippet_preview(quote.text)))
            .child(kit::Btn::create("annotation-rm", number)
                       .size(kit::BtnSize::Small)
                       .variant(kit::BtnVariant::Ghost)
                       .icon(widgets::IconName::Close)
                       .on_click([remove, number](const toolkit::ClickEvent&, toolkit::Window&,
                                                  toolkit::App& app) { remove(number, app); })));
  }
  return strip;
}

}  // namespace kestrov_ide::workspace::snippets
