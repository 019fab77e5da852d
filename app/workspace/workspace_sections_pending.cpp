// The sections of the session page whose own parts are not in yet draw nothing.
#include "app/workspace/workspace.h"
#include "toolkit/elements.h"
namespace kestrov_ide::workspace {
toolkit::AnyElement Workspace::render_guard_cards(const ChatAreaValues&, toolkit::Window&, Cx&) {
  return {};
}
toolkit::AnyElement Workspace::render_goal_bar(const ChatAreaValues&, toolkit::Window&, Cx&) {
  return {};
}
toolkit::AnyElement Workspace::render_snippets_strip(const ChatAreaValues&, toolkit::Window&, Cx&) {
  return {};
}
toolkit::AnyElement Workspace::render_queue_bar(const ChatAreaValues&, toolkit::Window&, Cx&) {
  return {};
}
toolkit::AnyElement Workspace::render_rewind_section(const ChatAreaValues&, toolkit::Window&, Cx&) {
  return {};
}
}  // namespace kestrov_ide::workspace
