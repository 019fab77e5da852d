#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"

namespace kestrov_ide::workspace {

toolkit::AnyElement Workspace::render(toolkit::Window&, Cx&) {
  return toolkit::div()
      .id("workspace")
      .key_context("Workspace")
      .track_focus(focus_handle_)
      .size_full();
}

}  // namespace kestrov_ide::workspace
