#pragma once

#include <memory>

#include "toolkit/app/entity.h"
#include "toolkit/element/div.h"
#include "toolkit/input/focus_handle.h"
#include "toolkit/input/text_input_handler.h"
#include "widgets/text/input_state.h"

// What every element that edits an InputState attaches: the bridge for typed text and
// compositions, the focus listeners and the editing commands.
namespace widgets {

// Hands the focused element's typed text and compositions to `state`.
std::shared_ptr<toolkit::TextInputHandler> input_handler(toolkit::WeakEntity<InputState> state);

// Calls the state's focused and blurred when the element tracking `focus` gets or loses
// the focus; once per state and window handle, kept by the state.
void listen_to_focus(const toolkit::Entity<InputState>& state, const toolkit::FocusHandle& focus,
                     toolkit::Window& window, toolkit::App& app);

// Undo, Redo, Cut, Copy, Paste and Select all on `element`, for `state`. A masked or
// read-only input takes Cut and does nothing, and a masked one takes Copy the same way:
// its secret stays off the clipboard, which any program can read.
void on_edit_actions(toolkit::Div& element, toolkit::WeakEntity<InputState> state);

}  // namespace widgets
