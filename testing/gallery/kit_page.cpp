#include <optional>
#include <string>

#include "app/kit/brand_mark.h"
#include "app/kit/callout.h"
#include "app/kit/cards.h"
#include "app/kit/chip_frame.h"
#include "app/kit/chips.h"
#include "app/kit/page_headers.h"
#include "app/kit/palette.h"
#include "app/kit/text_lines.h"
#include "app/kit/tone.h"
#include "testing/gallery/gallery_page.h"
#include "widgets/icons/icon.h"
#include "widgets/icons/icon_name.h"
#include "widgets/theme/theme.h"

namespace kestrov_gallery {

using namespace toolkit;
namespace kit = kestrov_ide::kit;

namespace {

constexpr kit::Tone TONES[] = {kit::Tone::Neutral, kit::Tone::Ok, kit::Tone::Warn, kit::Tone::Err,
                               kit::Tone::Brand};

// A titled group of the page, laid out as a column.
Div& group(std::string_view title, const App& app) {
  return div().flex().flex_col().gap(px(10)).child(kit::section_label(title, app));
}

Div& row() {
  return div().flex().flex_row().flex_wrap().items_center().gap(px(8));
}

AnyElement palette_strip(const App& app) {
  Div& strip = row().gap(px(4));
  for (int entry = 0; entry < 36; ++entry)
    strip.child(div().size(px(22)).rounded(px(5)).bg(kit::palette_color(app, entry)));
  return strip;
}

AnyElement chips_group(const App& app) {
  Div& badges = row();
  for (kit::Tone tone : TONES) badges.child(kit::badge("Badge", tone, false, app));
  Div& dotted = row();
  for (kit::Tone tone : TONES) dotted.child(kit::badge("Live", tone, true, app));
  Div& dots = row();
  for (kit::Tone tone : TONES) dots.child(kit::status_dot(kit::tone_color(tone, app)));
  return group("Chips, badges and key caps", app)
      .child(row()
                 .child(kit::chip(3, app))
                 .child(kit::chip(42, app))
                 .child(kit::chip(1280, app))
                 .child(kit::kbd("Ctrl", app))
                 .child(kit::kbd("K", app))
                 .child(kit::kbd("Enter", app)))
      .child(badges)
      .child(dotted)
      .child(dots)
      .child(row().child(
          kit::chip_frame("gallery-chip-frame", app).padding_x(px(10)).child("chip frame")));
}

AnyElement callouts_group(const App& app) {
  Div& column = group("Callouts", app);
  const char* texts[] = {
      "Sessions sync when the core is signed in.",
      "The worktree has changes that are not committed yet.",
      "Could not reach the core. It restarts in a few seconds.",
      "The answer was cut short: the context window is full.",
      "A newer version is ready to install.",
  };
  for (std::size_t i = 0; i < std::size(TONES); ++i)
    column.child(kit::callout(texts[i], TONES[i], app));
  return column;
}

AnyElement card_group(const App& app) {
  return group("Cards", app)
      .child(kit::card(app)
                 .w(px(360))
                 .flex()
                 .flex_col()
                 .child(kit::card_header("Models", widgets::IconName::Cpu, app))
                 .child(div()
                            .flex()
                            .flex_col()
                            .gap(px(6))
                            .padding(px(14))
                            .child(kit::caption("Choose which model answers by default.", app))
                            .child(kit::muted_line("12,480 tokens · 3.2 s", app))))
      .child(kit::card(app).w(px(360)).child(
          kit::sheet_header("settings", "A sheet title that is far too long to fit", app)));
}

AnyElement header_group(const App& app) {
  return group("Page headers and empty states", app)
      .child(kit::page_header("Extensions", "Servers, skills and hooks the agents may use.",
                              kit::kbd("Ctrl ,", app), app))
      .child(kit::empty_state(widgets::IconName::Inbox, "No sessions yet",
                              "Start one from the composer below.", app)
                 .w(px(360)))
      .child(row().child(kit::brand_mark(28, app)).child(kit::brand_mark(44, app)));
}

}  // namespace

AnyElement kit_page(Window&, App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  return div()
      .size_full()
      .flex()
      .flex_row()
      .gap(px(32))
      .padding(px(24))
      .bg(theme.colors.window_background)
      .text_color(theme.colors.text)
      .text_size(px(theme.font_size))
      .child(div()
                 .flex()
                 .flex_col()
                 .gap(px(24))
                 .w(px(400))
                 .child(group("Palette", app).child(palette_strip(app)))
                 .child(chips_group(app))
                 .child(card_group(app)))
      .child(div()
                 .flex()
                 .flex_col()
                 .gap(px(24))
                 .w(px(400))
                 .child(header_group(app))
                 .child(callouts_group(app)));
}

}  // namespace kestrov_gallery
