#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/forward.h"
#include "widgets/text/input_state.h"

// Changes of a text input made from outside it: the composer, a form's single-line input
// or a file editor. Each runs inside an update of the input's entity, e.g.
//   composer_input_.update(cx, [&](InputState& input, InputCx& icx) {
//     insert_goal_command(input, window, icx);
//   });
namespace kestrov_ide::workspace::composer {

using InputCx = toolkit::Context<widgets::InputState>;

// The prompts that resume work and carry out a plan, in the UI's language.
void fill_continue_prompt(widgets::InputState& input, InputCx& cx);
void fill_implement_plan_prompt(widgets::InputState& input, InputCx& cx);
// Drops a composition the input method left, then replaces the whole text.
void replace_input_text(widgets::InputState& input, std::string_view text, InputCx& cx);
// Ends a composition and removes the selection, then focuses with a visible caret.
void focus_composer_clean(widgets::InputState& input, toolkit::Window& window, InputCx& cx);
// Puts a tab's draft back; an equal text is left alone so the caret stays where it was.
void restore_composer_draft(widgets::InputState& input, std::string_view draft, bool focus,
                            toolkit::Window& window, InputCx& cx);
// Inserts over the selection, then focuses with a visible caret.
void insert_and_focus(widgets::InputState& input, std::string_view text, toolkit::Window& window,
                      InputCx& cx);
void insert_goal_command(widgets::InputState& input, toolkit::Window& window, InputCx& cx);
// The text a composer gets when `text` is put into it: `text` itself when replacing or when
// the current text is blank, else the current text and `text` on a new line.
std::string put_or_append(std::string_view current, std::string_view text, bool replace);
void put_or_append_text(widgets::InputState& input, std::string_view text, bool replace,
                        toolkit::Window& window, InputCx& cx);
// The second text when given (an empty one too), else the first.
void fill_text_or_fallback(widgets::InputState& input, std::string_view first,
                           std::optional<std::string_view> second, InputCx& cx);
void clear_and_focus_input(widgets::InputState& input, toolkit::Window& window, InputCx& cx);
// Keeps what the user typed; a blank input takes `text`. Focuses either way.
void fill_if_blank(widgets::InputState& input, std::string_view text, toolkit::Window& window,
                   InputCx& cx);
// Moves a file editor's caret to a line and column.
void move_editor_caret(widgets::InputState& input, std::uint32_t line, std::uint32_t column,
                       InputCx& cx);
// Ends a composition in progress; whether there was one.
bool close_composition(widgets::InputState& input, InputCx& cx);

}  // namespace kestrov_ide::workspace::composer
