#include "app/workspace/composer/input_updates.h"

#include <string>

#include "app/workspace/composer/action_buttons.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::composer {

namespace {

bool blank(std::string_view text) {
  return kestrov_kernel::trim_unicode(text).empty();
}

void focus_with_caret(widgets::InputState& input, toolkit::Window& window, InputCx& cx) {
  input.focus(window, cx);
  input.restart_blink(window, cx);
}

}  // namespace

void fill_continue_prompt(widgets::InputState& input, InputCx& cx) {
  input.set_text(continue_stopped_turn_text(), cx);
}

void fill_implement_plan_prompt(widgets::InputState& input, InputCx& cx) {
  input.set_text(kestrov_kernel::tr("Thực hiện kế hoạch này.", "Implement the plan."), cx);
}

void replace_input_text(widgets::InputState& input, std::string_view text, InputCx& cx) {
  input.end_composition(cx);
  input.set_text(text, cx);
}

void focus_composer_clean(widgets::InputState& input, toolkit::Window& window, InputCx& cx) {
  input.end_composition(cx);
  input.insert_at_cursor("", cx);
  focus_with_caret(input, window, cx);
}

void restore_composer_draft(widgets::InputState& input, std::string_view draft, bool focus,
                            toolkit::Window& window, InputCx& cx) {
  input.end_composition(cx);
  if (input.text() != draft) input.set_text(draft, cx);
  if (focus) focus_with_caret(input, window, cx);
}

void insert_and_focus(widgets::InputState& input, std::string_view text, toolkit::Window& window,
                      InputCx& cx) {
  input.insert_at_cursor(text, cx);
  focus_with_caret(input, window, cx);
}

void insert_goal_command(widgets::InputState& input, toolkit::Window& window, InputCx& cx) {
  insert_and_focus(input, "/goal ", window, cx);
}

std::string put_or_append(std::string_view current, std::string_view text, bool replace) {
  if (replace || blank(current)) return std::string(text);
  return std::string(current) + "\n" + std::string(text);
}

void put_or_append_text(widgets::InputState& input, std::string_view text, bool replace,
                        toolkit::Window& window, InputCx& cx) {
  input.set_text(put_or_append(input.text(), text, replace), cx);
  focus_with_caret(input, window, cx);
}

void fill_text_or_fallback(widgets::InputState& input, std::string_view first,
                           std::optional<std::string_view> second, InputCx& cx) {
  input.set_text(second.value_or(first), cx);
}

void clear_and_focus_input(widgets::InputState& input, toolkit::Window& window, InputCx& cx) {
  input.set_text("", cx);
  focus_with_caret(input, window, cx);
}

void fill_if_blank(widgets::InputState& input, std::string_view text, toolkit::Window& window,
                   InputCx& cx) {
  if (blank(input.text())) input.set_text(text, cx);
  focus_with_caret(input, window, cx);
}

void move_editor_caret(widgets::InputState& input, std::uint32_t line, std::uint32_t column,
                       InputCx& cx) {
  input.place_caret({.row = line, .column = column}, cx);
}

bool close_composition(widgets::InputState& input, InputCx& cx) {
  if (!input.marked_range()) return false;
  input.end_composition(cx);
  return true;
}

}  // namespace kestrov_ide::workspace::composer
