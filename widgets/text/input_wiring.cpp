#include "widgets/text/input_wiring.h"

#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "widgets/text/input_actions.h"

namespace widgets {
namespace {

using toolkit::App;
using toolkit::Window;

// Typed text and compositions of the focused input, handed to its state.
class InputHandler : public toolkit::TextInputHandler {
 public:
  explicit InputHandler(toolkit::WeakEntity<InputState> state) : state_(std::move(state)) {}

  std::optional<toolkit::TextRange> selected_range(Window&, App& app) override {
    auto state = state_.upgrade();
    if (!state) return std::nullopt;
    return state->read(app).selection();
  }
  std::optional<toolkit::TextRange> marked_range(Window&, App& app) override {
    auto state = state_.upgrade();
    if (!state) return std::nullopt;
    return state->read(app).marked_range();
  }
  void insert_text(std::string_view text, Window& window, App& app) override {
    (void)state_.update(app,
                        [&](InputState& s, InputState::Cx& cx) { s.type_text(text, window, cx); });
  }
  void set_marked_text(std::string_view marked, std::size_t cursor, Window& window,
                       App& app) override {
    (void)state_.update(app, [&](InputState& s, InputState::Cx& cx) {
      s.set_marked_text(marked, cursor, window, cx);
    });
  }
  void unmark_text(Window&, App& app) override {
    (void)state_.update(app, [&](InputState& s, InputState::Cx& cx) { s.end_composition(cx); });
  }
  std::optional<toolkit::Bounds> bounds_for_range(toolkit::TextRange range, Window&,
                                                  App& app) override {
    auto state = state_.upgrade();
    if (!state) return std::nullopt;
    return state->read(app).bounds_of(range);
  }

 private:
  toolkit::WeakEntity<InputState> state_;
};

}  // namespace

std::shared_ptr<toolkit::TextInputHandler> input_handler(toolkit::WeakEntity<InputState> state) {
  return std::make_shared<InputHandler>(std::move(state));
}

void listen_to_focus(const toolkit::Entity<InputState>& state, const toolkit::FocusHandle& focus,
                     Window& window, App& app) {
  if (state.read(app).listens_to_focus()) return;
  auto weak = state.downgrade();
  auto focus_sub = window.on_focus(focus, [weak](Window&, App& app) {
    (void)weak.update(app, [](InputState& s, InputState::Cx& cx) { s.focused(cx); });
  });
  auto blur_sub = window.on_blur(focus, [weak](Window&, App& app) {
    (void)weak.update(app, [](InputState& s, InputState::Cx& cx) { s.blurred(cx); });
  });
  (void)state.update(app, [&](InputState& s, InputState::Cx&) {
    s.listen_to_focus(std::move(focus_sub), std::move(blur_sub));
  });
}

void on_edit_actions(toolkit::Div& element, toolkit::WeakEntity<InputState> weak) {
  element
      .on_action<input::Undo>([weak](const input::Undo&, Window&, App& app) {
        (void)weak.update(app, [](InputState& st, InputState::Cx& cx) { st.undo(cx); });
      })
      .on_action<input::Redo>([weak](const input::Redo&, Window&, App& app) {
        (void)weak.update(app, [](InputState& st, InputState::Cx& cx) { st.redo(cx); });
      })
      .on_action<input::SelectAll>([weak](const input::SelectAll&, Window&, App& app) {
        (void)weak.update(app, [](InputState& st, InputState::Cx& cx) { st.select_all(cx); });
      })
      .on_action<input::Copy>([weak](const input::Copy&, Window&, App& app) {
        auto copied =
            weak.update(app, [](InputState& st, InputState::Cx&) { return st.copy_text(); });
        if (copied && *copied) app.platform().write_clipboard_text(**copied);
      })
      .on_action<input::Cut>([weak](const input::Cut&, Window&, App& app) {
        auto cut = weak.update(app, [](InputState& st, InputState::Cx& cx) { return st.cut(cx); });
        if (cut && *cut) app.platform().write_clipboard_text(**cut);
      })
      .on_action<input::Paste>([weak](const input::Paste&, Window&, App& app) {
        auto text = app.platform().read_clipboard_text();
        if (!text) return;
        (void)weak.update(app, [&](InputState& st, InputState::Cx& cx) { st.paste(*text, cx); });
      });
}

}  // namespace widgets
