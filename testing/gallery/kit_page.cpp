#include <optional>
#include <string>

#include "app/kit/brand_mark.h"
#include "app/kit/btn.h"
#include "app/kit/busy.h"
#include "app/kit/callout.h"
#include "app/kit/cards.h"
#include "app/kit/check.h"
#include "app/kit/chip_frame.h"
#include "app/kit/chips.h"
#include "app/kit/choice.h"
#include "app/kit/composer_frame.h"
#include "app/kit/field.h"
#include "app/kit/menu_triggers.h"
#include "app/kit/motion_widgets.h"
#include "app/kit/nav_rows.h"
#include "app/kit/page_headers.h"
#include "app/kit/palette.h"
#include "app/kit/primary_button.h"
#include "app/kit/switch.h"
#include "app/kit/text_lines.h"
#include "app/kit/tone.h"
#include "testing/gallery/gallery_page.h"
#include "toolkit/app/app.h"
#include "widgets/icons/icon.h"
#include "widgets/icons/icon_name.h"
#include "widgets/text/input_state.h"
#include "widgets/text/text_input.h"
#include "widgets/theme/theme.h"

namespace kestrov_gallery {

using namespace toolkit;
namespace kit = kestrov_ide::kit;

namespace {

using widgets::InputOptions;
using widgets::InputState;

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

AnyElement buttons_group(const App& app) {
  struct Variant {
    kit::BtnVariant variant;
    const char* label;
  };
  const Variant variants[] = {
      {kit::BtnVariant::Primary, "Primary"}, {kit::BtnVariant::Secondary, "Secondary"},
      {kit::BtnVariant::Soft, "Soft"},       {kit::BtnVariant::Ghost, "Ghost"},
      {kit::BtnVariant::Danger, "Danger"},   {kit::BtnVariant::DangerSolid, "Delete"}};
  Div& looks = row();
  for (std::size_t i = 0; i < std::size(variants); ++i) {
    looks.child(kit::Btn::create("gallery-variant", i)
                    .size(kit::BtnSize::Medium)
                    .variant(variants[i].variant)
                    .label(variants[i].label));
  }
  Div& sizes = row();
  const kit::BtnSize all_sizes[] = {kit::BtnSize::Small, kit::BtnSize::Medium, kit::BtnSize::Large};
  for (std::size_t i = 0; i < std::size(all_sizes); ++i) {
    sizes.child(kit::Btn::create("gallery-size", i)
                    .size(all_sizes[i])
                    .icon(widgets::IconName::Plus)
                    .label("New"));
  }
  return group("Buttons", app)
      .child(looks)
      .child(sizes)
      .child(row()
                 .child(kit::Btn::create("gallery-selected")
                            .size(kit::BtnSize::Medium)
                            .label("Selected")
                            .selected(true))
                 .child(kit::Btn::create("gallery-caret")
                            .size(kit::BtnSize::Medium)
                            .variant(kit::BtnVariant::Ghost)
                            .label("Model")
                            .caret(true))
                 .child(kit::Btn::create("gallery-icon")
                            .size(kit::BtnSize::Medium)
                            .icon(widgets::IconName::Settings)
                            .tooltip("Settings"))
                 .child(kit::primary_button("gallery-console", widgets::IconName::SquareTerminal,
                                            "New terminal", app)))
      .child(row()
                 .child(kit::Btn::create("gallery-disabled-primary")
                            .size(kit::BtnSize::Medium)
                            .variant(kit::BtnVariant::Primary)
                            .label("Send")
                            .disabled(true))
                 .child(kit::Btn::create("gallery-disabled")
                            .size(kit::BtnSize::Medium)
                            .label("Disabled")
                            .disabled(true))
                 .child(kit::Btn::create("gallery-loading")
                            .size(kit::BtnSize::Medium)
                            .label("Saving")
                            .loading(true)));
}

AnyElement choices_group(const App& app) {
  const char* spans[] = {"7 days", "30 days", "This month"};
  Div& track = div().flex().flex_row().gap(px(2)).padding(px(2)).rounded(px(8)).bg(
      kit::palette_color(app, 3));
  for (std::size_t i = 0; i < std::size(spans); ++i)
    track.child(kit::choice("gallery-span", i, spans[i], i == 1, app));
  return group("Choices, check boxes and switches", app)
      .child(row().child(track))
      .child(row()
                 .child(kit::Check::create("gallery-check-off"))
                 .child(kit::Check::create("gallery-check-on").checked(true))
                 .child(kit::Switch::create("gallery-switch-off").label("Off"))
                 .child(kit::Switch::create("gallery-switch-on").on(true).label("On"))
                 .child(kit::Switch::create("gallery-switch-disabled").on(true).disabled(true)));
}

// The inputs behind the page's fields, made once per app so every shot shows the same
// text.
struct KitPageInputs {
  Entity<InputState> search;
  Entity<InputState> path;
  Entity<InputState> prompt;
  Entity<InputState> notes;
};

const KitPageInputs& kit_page_inputs(App& app) {
  if (!app.has_global<KitPageInputs>()) {
    app.set_global(KitPageInputs{
        app.new_entity(InputState(InputOptions::single_line("Search sessions"))),
        app.new_entity(InputState(InputOptions::single_line(), "~/projects/kestrov/src")),
        app.new_entity(InputState(InputOptions::text_area(2, 6, "Ask KESTROV or give it a task"),
                                  "Explain why the build fails on CI")),
        app.new_entity(InputState(InputOptions::text_area(2, 6, "Notes for the reviewer…"))),
    });
  }
  return app.global<KitPageInputs>();
}

AnyElement fields_group(Window& window, App& app) {
  const KitPageInputs& inputs = kit_page_inputs(app);
  return group("Fields and composer", app)
      .child(kit::Field::create(inputs.search).leading_icon(widgets::IconName::Search).w_full())
      .child(kit::Field::create(inputs.path).compact().mono().clearable().w_full())
      .child(kit::ComposerFrame::create("gallery-composer")
                 .focus_source(inputs.prompt)
                 .child(widgets::text_input(inputs.prompt, window, app))
                 .child(row().justify_end().child(kit::Btn::create("gallery-send")
                                                      .size(kit::BtnSize::Small)
                                                      .variant(kit::BtnVariant::Primary)
                                                      .label("Send")))
                 .w_full())
      .child(kit::textarea_field(inputs.notes).w_full());
}

AnyElement motion_group(const App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  Div& skeletons = row();
  for (int i = 0; i < 4; ++i)
    skeletons.child(kit::skeleton_block(64, 12, 4, 0.12f * static_cast<float>(i), app));
  return group("Busy and motion", app)
      .child(row()
                 .child(kit::status_chip("gallery-busy", "Thinking", app))
                 .child(kit::working_spinner(theme.colors.muted_text, 16))
                 .child(kit::live_dot(kit::tone_color(kit::Tone::Ok, app)))
                 .child(kit::sparkle_icon(kit::tone_color(kit::Tone::Brand, app), 18))
                 .child(kit::shimmer_text("Reading the project", theme.colors.muted_text)))
      .child(skeletons)
      .child(kit::loading_card("gallery-loading", "Loading sessions", 3, app).w(px(360)));
}

AnyElement navigation_group(Window& window, App& app) {
  return group("Navigation rows and menu triggers", app)
      .child(div()
                 .flex()
                 .flex_col()
                 .gap(px(2))
                 .w(px(240))
                 .child(kit::nav_item("gallery-nav-home", widgets::IconName::Inbox, "Sessions",
                                      true, app))
                 .child(kit::nav_item("gallery-nav-settings", widgets::IconName::Settings,
                                      "Settings", false, app))
                 .child(kit::nav_text_item("gallery-nav-session", 0, "Fix the failing build", false,
                                           app)))
      .child(row()
                 .child(kit::ComposerChip(div()
                                              .id("gallery-model-chip")
                                              .h(px(28))
                                              .padding_x(px(10))
                                              .rounded(px(14))
                                              .flex()
                                              .items_center(),
                                          "Model: fast")
                            .render(window, app))
                 .child(kit::ComposerChip(div()
                                              .id("gallery-effort-chip")
                                              .h(px(28))
                                              .padding_x(px(10))
                                              .rounded(px(14))
                                              .flex()
                                              .items_center(),
                                          "High")
                            .selected(true)
                            .render(window, app))
                 .child(kit::ContextTextTrigger("gallery-context", "62% of context", "Context")
                            .render(window, app)));
}

}  // namespace

void focus_kit_page_composer(Window& window, App& app) {
  (void)kit_page_inputs(app).prompt.update(
      app, [&](InputState& state, InputState::Cx& cx) { state.focus(window, cx); });
}

AnyElement kit_page(Window& window, App& app) {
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
                 .child(callouts_group(app)))
      .child(div()
                 .flex()
                 .flex_col()
                 .gap(px(24))
                 .w(px(340))
                 .child(buttons_group(app))
                 .child(choices_group(app))
                 .child(fields_group(window, app)))
      .child(div()
                 .flex()
                 .flex_col()
                 .gap(px(24))
                 .w(px(400))
                 .child(motion_group(app))
                 .child(navigation_group(window, app)));
}

}  // namespace kestrov_gallery
