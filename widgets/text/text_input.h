#pragma once

#include <optional>

#include "toolkit/app/entity.h"
#include "toolkit/element/div.h"
#include "widgets/text/input_state.h"

namespace widgets {

// The element of a single-line input or text area showing `state`: the text (bullets
// when masked) or the placeholder, selection, caret and composition, growing between
// its rows. It takes keys, pointer, typed text and compositions while focused; a
// caller may style the returned element further (width, padding, text size).
//
//   auto name = cx.new_entity(InputState(InputOptions::single_line("Name")));
//   ...
//   div().child(text_input(name, window, cx))
// How one drawing of an input sets its text, over the input's own options (a field's
// compact variant draws the same input smaller).
struct InputLook {
  std::optional<float> text_size;
  std::optional<bool> mono;
};

toolkit::Div& text_input(const toolkit::Entity<InputState>& state, toolkit::Window& window,
                         toolkit::App& app, const InputLook& look = {});

}  // namespace widgets
