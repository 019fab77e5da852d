#include <atomic>
#include <cstdint>

#include "app/workspace/composer/editing_bars.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

toolkit::AnyElement Workspace::render_editing_bars(const ChatAreaValues&, toolkit::Window&,
                                                   Cx& cx) {
  const std::uint64_t elapsed =
      voice_recording_ ? voice_recording_->elapsed_seconds->load(std::memory_order_relaxed) : 0;
  const auto voice =
      composer::voice_bar_look(voice_recording_.has_value(), voice_transcribing_, elapsed);
  if (!message_edit_ && !voice) return {};

  const toolkit::App& app = cx.app();
  // Ending an edit or a recording comes with message editing and voice input.
  auto not_yet = [&cx] {
    return cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&, Cx& cx) {
      ws.show_not_available_yet(cx);
    });
  };
  toolkit::Div& bars = toolkit::div().flex().flex_col().flex_none().gap(toolkit::px(6));
  if (message_edit_) bars.child(composer::editing_bar(message_edit_->excerpt, not_yet(), app));
  if (voice) bars.child(composer::voice_bar(*voice, {.cancel = not_yet(), .stop = not_yet()}, app));
  return bars;
}

}  // namespace kestrov_ide::workspace
