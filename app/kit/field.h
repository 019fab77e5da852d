#pragma once

#include <optional>
#include <utility>

#include "toolkit/app/entity.h"
#include "toolkit/element/styled.h"
#include "toolkit/element/wrapper_element.h"
#include "widgets/icons/icon_name.h"
#include "widgets/text/input_state.h"

// The app's single-line text field: a rounded, bordered row around the library's text
// input, with an optional icon before the text and an optional button that clears it.
// The page owns the input's state and builds the field from it every frame; while the
// input has the focus a brand-coloured ring glows around the row.
//
//   auto query = cx.new_entity(InputState(InputOptions::single_line(tr("Tìm", "Search"))));
//   ...
//   row.child(Field::create(query).compact().clearable().leading_icon(IconName::Search))
//
// Style calls on the field (a width) are the caller's, applied to the row after its own
// look; the ring's border colour and halo are drawn over them.
namespace kestrov_ide::kit {

// What the page set on a field.
struct FieldOptions {
  bool compact = false;    // 30 px high, 13 px text, 14 px icon
  bool mono = false;       // the text in the monospace family
  bool clearable = false;  // a clear button while there is text
  std::optional<widgets::IconName> leading_icon;
};

class Field : public toolkit::WrapperElement, public toolkit::Styled<Field> {
 public:
  // A new field around `state` in the frame being built: regular size, no icon, no
  // clear button, the input's own font. The field keeps its own handle to the state.
  static Field& create(const toolkit::Entity<widgets::InputState>& state);
  explicit Field(toolkit::Entity<widgets::InputState> state) : state_(std::move(state)) {}

  Field& compact(bool on = true) {
    options_.compact = on;
    return *this;
  }
  Field& mono(bool on = true) {
    options_.mono = on;
    return *this;
  }
  Field& clearable(bool on = true) {
    options_.clearable = on;
    return *this;
  }
  Field& leading_icon(widgets::IconName icon) {
    options_.leading_icon = icon;
    return *this;
  }
  // Styles the input inside the field. Its padding, text size and height stay the
  // field's: the row frames the input and the input fills it.
  template <class F>
  Field& edit_input(F&& f) {
    f(input_style_);
    return *this;
  }

  const FieldOptions& options() const { return options_; }
  const toolkit::Entity<widgets::InputState>& state() const { return state_; }

  // Where the field's own style calls go.
  template <class F>
  Field& edit_style(F&& f) {
    caller_style_.edit_style(std::forward<F>(f));
    return *this;
  }

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override;

  toolkit::Entity<widgets::InputState> state_;
  FieldOptions options_;
  toolkit::StyleRefinement input_style_;
  toolkit::StyleRefinement caller_style_;
};

}  // namespace kestrov_ide::kit
