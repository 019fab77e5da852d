// The rewind's question above the composer while a rewind waits for its scope, and the
// offer to undo the last rewind of the shown session.
#include "app/workspace/desk/rewind/rewind_card.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

void Workspace::cancel_pending_rewind(Cx& cx) {
  pending_rewind_.reset();
  cx.notify();
}

toolkit::AnyElement Workspace::render_rewind_section(const ChatAreaValues& values, toolkit::Window&,
                                                     Cx& cx) {
  auto scope = [&](RewindScope chosen) {
    return cx.listener(
        [chosen](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window& window, Cx& cx) {
          ws.perform_rewind(static_cast<std::uint8_t>(chosen), window, cx);
        });
  };
  if (pending_rewind_) {
    return rewind::render_rewind_card(
        rewind::rewind_card_inputs(*pending_rewind_, current_folder_, rewind_running_),
        rewind::RewindCardActions{
            .code_and_conversation = scope(RewindScope::CodeAndConversation),
            .conversation = scope(RewindScope::ConversationOnly),
            .code = scope(RewindScope::CodeOnly),
            .cancel = cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&,
                                     Cx& cx) { ws.cancel_pending_rewind(cx); }),
        },
        cx.app());
  }
  if (!values.session_key || undo_stack_.empty() ||
      undo_stack_.back().session_key != *values.session_key)
    return {};
  return rewind::render_undo_rewind_bar(
      rewind_running_,
      cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window& window, Cx& cx) {
        ws.undo_last_rewind(window, cx);
      }),
      cx.app());
}

}  // namespace kestrov_ide::workspace
