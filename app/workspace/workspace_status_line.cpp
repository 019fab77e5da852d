// Stand-in until the status line is built.
#include "app/workspace/workspace.h"

namespace kestrov_ide::workspace {

toolkit::AnyElement Workspace::render_status_line(const SessionState&, toolkit::Window&, Cx&) {
  return {};
}

}  // namespace kestrov_ide::workspace
