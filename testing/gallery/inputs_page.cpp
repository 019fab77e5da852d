#include <optional>
#include <string>
#include <vector>

#include "testing/gallery/gallery_page.h"
#include "toolkit/app/app.h"
#include "widgets/text/text_input.h"
#include "widgets/theme/theme.h"

namespace kestrov_gallery {

using namespace toolkit;
using widgets::InputOptions;
using widgets::InputState;

namespace {

struct Sample {
  std::string label;
  Entity<InputState> input;
};

// The inputs of the page, made once per app: their text, selections and composition
// are the same in every shot.
struct InputsPageState {
  std::vector<Sample> samples;
};

std::vector<Sample> make_samples(Window& window, App& app) {
  std::vector<Sample> samples;
  auto add = [&](std::string label, InputOptions options, std::string_view text,
                 std::optional<TextRange> selection = std::nullopt) {
    auto input = app.new_entity(InputState(std::move(options), text));
    if (selection) {
      input.update(app, [&](InputState& s, InputState::Cx& cx) { s.select(*selection, cx); });
    }
    samples.push_back({std::move(label), std::move(input)});
  };
  add("Placeholder", InputOptions::single_line("Search the project (Enter)"), "");
  add("Selection", InputOptions::single_line(), "Commit the staged files", TextRange{11, 17});
  InputOptions masked = InputOptions::single_line("Bearer token (optional)");
  masked.masked = true;
  add("Masked", masked, "s3cret-t0ken");
  add("Long line", InputOptions::single_line(),
      "A single line longer than its field scrolls sideways to keep the caret in view");
  add("Text area, 2 to 6 rows", InputOptions::text_area(2, 6, "Ask KESTROV or give it a task"),
      "Tiếng Việt có dấu: đường, phố, người.\nA second line.\nAnd a third.", TextRange{0, 10});
  add("Composition", InputOptions::text_area(2, 4), "Xin chào ");
  // The input method's text shows underlined where it is being composed.
  samples.back().input.update(app, [&](InputState& s, InputState::Cx& cx) {
    s.set_marked_text("Việt Nam", 5, window, cx);
  });
  add("Empty text area", InputOptions::text_area(3, 8, "Write your custom instructions…"), "");
  return samples;
}

AnyElement framed(const Sample& sample, Window& window, App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  return div()
      .flex()
      .flex_col()
      .gap(px(6))
      .w(px(360))
      .child(div().text_size(px(12)).text_color(theme.colors.muted_text).child(sample.label))
      .child(div()
                 .padding_x(px(10))
                 .padding_y(px(7))
                 .border(1)
                 .border_color(theme.colors.input_border)
                 .rounded(px(theme.radius_large))
                 .bg(theme.colors.editor_background)
                 .child(widgets::text_input(sample.input, window, app)));
}

}  // namespace

AnyElement inputs_page(Window& window, App& app) {
  if (!app.has_global<InputsPageState>()) {
    app.set_global(InputsPageState{make_samples(window, app)});
  }
  const InputsPageState& state = app.global<InputsPageState>();

  const widgets::Theme& theme = widgets::theme(app);
  Div& grid = div().flex().flex_row().flex_wrap().w_full().gap(px(24));
  for (const Sample& sample : state.samples) grid.child(framed(sample, window, app));
  return div()
      .size_full()
      .padding(px(24))
      .bg(theme.colors.window_background)
      .text_color(theme.colors.text)
      .child(grid);
}

}  // namespace kestrov_gallery
