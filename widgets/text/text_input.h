#pragma once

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
toolkit::Div& text_input(const toolkit::Entity<InputState>& state, toolkit::Window& window,
                         toolkit::App& app);

}  // namespace widgets
