#include "app/kit/frame_observer.h"

#include "app/kit/motion.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::kit {

namespace {

// A one-frame callback that runs the observer and registers itself for the next frame.
void observe_next_frame(toolkit::Window& window) {
  window.on_next_frame([](toolkit::Window& drawn, toolkit::App&) {
    frame_observer(drawn);
    observe_next_frame(drawn);
  });
}

}  // namespace

void frame_observer(toolkit::Window& window) {
  if (take_animation_redraw()) window.request_animation_frame();
}

void install_frame_observer(toolkit::Window& window) {
  observe_next_frame(window);
}

}  // namespace kestrov_ide::kit
