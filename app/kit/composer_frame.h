#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "toolkit/app/entity.h"
#include "toolkit/element/element_id.h"
#include "toolkit/element/styled.h"
#include "toolkit/element/wrapper_element.h"
#include "widgets/text/input_state.h"

// The frame of the prompt composer and of other editors made of several parts: a
// rounded, bordered column around whatever the page puts in it, glowing with the brand
// ring while its input has the focus.
//
//   ComposerFrame::create("composer")
//       .focus_source(prompt)
//       .child(text_input(prompt, window, app))
//       .child(toolbar)
//
// Style calls on the frame are the caller's, applied after its own look; the ring's
// border colour and shadow are drawn over them.
namespace kestrov_ide::kit {

class ComposerFrame : public toolkit::WrapperElement, public toolkit::Styled<ComposerFrame> {
 public:
  // A new, empty frame in the frame being built: regular size, never focused.
  static ComposerFrame& create(toolkit::ElementId id);
  explicit ComposerFrame(toolkit::ElementId id) : id_(std::move(id)) {}

  // The ring shows while this input has the window's focus; focus elsewhere inside the
  // frame does not count.
  ComposerFrame& focus_source(const toolkit::Entity<widgets::InputState>& state) {
    focus_source_ = state;
    return *this;
  }
  // Tighter padding and corners, for a text area among other controls.
  ComposerFrame& compact(bool on = true) {
    compact_ = on;
    return *this;
  }
  ComposerFrame& child(toolkit::AnyElement child) {
    children_.push_back(child);
    return *this;
  }

  const toolkit::ElementId& id() const { return id_; }
  bool is_compact() const { return compact_; }
  const std::optional<toolkit::Entity<widgets::InputState>>& focus_source() const {
    return focus_source_;
  }
  std::size_t child_count() const { return children_.size(); }

  // Where the frame's own style calls go.
  template <class F>
  ComposerFrame& edit_style(F&& f) {
    caller_style_.edit_style(std::forward<F>(f));
    return *this;
  }

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override;

  toolkit::ElementId id_;
  std::optional<toolkit::Entity<widgets::InputState>> focus_source_;
  std::vector<toolkit::AnyElement> children_;
  toolkit::StyleRefinement caller_style_;
  bool compact_ = false;
};

// A multi-line text field: a compact composer frame, with id ("textarea-field", the
// state's entity id), holding the library's text area for `state` and showing the ring
// while it has the focus. The frame keeps its own handle to the state.
ComposerFrame& textarea_field(const toolkit::Entity<widgets::InputState>& state);

}  // namespace kestrov_ide::kit
