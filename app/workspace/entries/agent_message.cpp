#include <string>

#include "app/workspace/answer/agent_reply.h"
#include "app/workspace/entries/answer_flags.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/shared_builders.h"

namespace kestrov_ide::workspace::entries {

toolkit::AnyElement render_agent_message(const TimelineEntry& entry, const Item::Agent& item,
                                         const EntryContext& ctx, toolkit::Window& window) {
  const bool streaming = answer_streams(entry, ctx);
  // The cursor is drawn into the text, so the Markdown view parses only the answer's last
  // block again when it blinks.
  const std::string shown = streaming ? streaming_cursor_text(item.text) : std::string();
  return answer::render_agent_reply(
      answer::AgentReply{.key = entry.key,
                         .text = streaming ? std::string_view(shown) : std::string_view(item.text),
                         .streaming = streaming},
      ctx, window);
}

}  // namespace kestrov_ide::workspace::entries
