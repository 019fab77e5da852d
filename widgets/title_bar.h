#pragma once

#include "toolkit/element/element_id.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/element/wrapper_element.h"

// The app's own title bar, for a window without the platform's frame: the caller's
// element fills it, the window controls (minimise, maximise or restore, close) sit at
// its right end. Pressing on the bar where nothing of the caller's element handles the
// pointer moves the window (through the window system's hit test); a double click there
// maximises the window or restores it.
//
//   TitleBar::create("title-bar", 44).child(render_title_row(...))
namespace widgets {

class TitleBar : public toolkit::WrapperElement {
 public:
  // A new title bar `height` pixels high in the frame being built.
  static TitleBar& create(toolkit::ElementId id, float height);
  TitleBar(toolkit::ElementId id, float height) : id_(std::move(id)), height_(height) {}

  TitleBar& child(toolkit::AnyElement child) {
    child_ = child;
    return *this;
  }
  // What the close control does; by default it closes the window.
  TitleBar& on_close(toolkit::ClickHandler handler) {
    on_close_ = std::move(handler);
    return *this;
  }

  // The width of each window control.
  static constexpr float CONTROL_WIDTH = 46;

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override;

  toolkit::ElementId id_;
  float height_;
  toolkit::AnyElement child_;
  toolkit::ClickHandler on_close_;
};

}  // namespace widgets
