#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/element/element_id.h"
#include "toolkit/element/wrapper_element.h"

// A sliding on/off switch with an optional label to its right. The page keeps the value
// and flips it in the click handler; the knob slides and the track changes colour on a
// spring.
//
//   Switch::create("labs-fast").on(fast).label(tr("Nhanh", "Fast")).on_click(toggle_fast)
namespace kestrov_ide::kit {

class Switch : public toolkit::WrapperElement {
 public:
  // A new switch in the frame being built: off, enabled, no label, no handler.
  static Switch& create(toolkit::ElementId id);
  explicit Switch(toolkit::ElementId id) : id_(std::move(id)) {}

  Switch& on(bool on) {
    on_ = on;
    return *this;
  }
  // Dims the switch; it then ignores clicks and keys.
  Switch& disabled(bool disabled) {
    disabled_ = disabled;
    return *this;
  }
  Switch& label(std::string_view label) {
    label_ = std::string(label);
    return *this;
  }
  // Called on a click anywhere on the row, and on Space while it has the focus.
  Switch& on_click(toolkit::ClickHandler handler) {
    on_click_ = std::move(handler);
    return *this;
  }

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override;

  toolkit::ClickHandler on_click_;
  std::optional<std::string> label_;
  toolkit::ElementId id_;
  bool on_ = false;
  bool disabled_ = false;
};

}  // namespace kestrov_ide::kit
