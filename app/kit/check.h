#pragma once

#include "toolkit/element/element_id.h"
#include "toolkit/element/wrapper_element.h"

// A square check box. The page keeps the value and flips it in the click handler; the
// box fills with the brand colour and shows its mark on a spring.
//
//   row.child(Check::create({"rule-on", i}).checked(rule.on).on_click(flip_rule(i)))
namespace kestrov_ide::kit {

class Check : public toolkit::WrapperElement {
 public:
  // A new box in the frame being built: unchecked, no handler.
  static Check& create(toolkit::ElementId id);
  explicit Check(toolkit::ElementId id) : id_(std::move(id)) {}

  Check& checked(bool checked) {
    checked_ = checked;
    return *this;
  }
  // Called on every click of the box, and on Space while it has the focus.
  Check& on_click(toolkit::ClickHandler handler) {
    on_click_ = std::move(handler);
    return *this;
  }

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override;

  toolkit::ElementId id_;
  toolkit::ClickHandler on_click_;
  bool checked_ = false;
};

}  // namespace kestrov_ide::kit
