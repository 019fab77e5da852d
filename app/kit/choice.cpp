#include "app/kit/choice.h"

#include <utility>

#include "app/kit/palette.h"

namespace kestrov_ide::kit {

namespace {

constexpr std::size_t TEXT = 7;
constexpr std::size_t TERTIARY_TEXT = 9;
constexpr std::size_t RAISED = 2;

}  // namespace

toolkit::Div& choice_item(toolkit::ElementId id, std::string_view label, bool selected,
                          const toolkit::App& app) {
  using toolkit::px;
  toolkit::Div& chip = toolkit::div()
                           .id(std::move(id))
                           .h(px(24))
                           .padding_x(px(10))
                           .flex()
                           .items_center()
                           .justify_center()
                           .rounded(px(6))
                           .text_size(px(12.5f))
                           .font_weight(500)
                           .cursor_pointer()
                           .text_color(palette_color(app, selected ? TEXT : TERTIARY_TEXT));
  if (selected) {
    chip.bg(palette_color(app, RAISED))
        .shadow({toolkit::Hsla{0, 0, 0, 0.06f}, {0, 1}, 2, 0, false});
  } else {
    chip.hover([text = palette_color(app, TEXT)](toolkit::StyleRefinement& hover) {
      hover.text_color(text);
    });
  }
  return chip.child(label);
}

toolkit::Div& choice(std::string_view name, std::uint64_t index, std::string_view label,
                     bool selected, const toolkit::App& app) {
  return choice_item({name, index}, label, selected, app);
}

toolkit::Div& choice_with_id(std::string_view name, std::string_view label, bool selected,
                             const toolkit::App& app) {
  return choice_item(toolkit::ElementId(name), label, selected, app);
}

}  // namespace kestrov_ide::kit
