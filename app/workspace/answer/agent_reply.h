#pragma once

#include <string_view>

#include "app/workspace/entries/entry_context.h"
#include "toolkit/element/element.h"
#include "toolkit/forward.h"

// The body of one agent answer in the conversation.
namespace kestrov_ide::workspace::answer {

struct AgentReply {
  std::string_view key;   // the answer's entry key; the element ids are built from it
  std::string_view text;  // Markdown, with the streaming cursor while it streams
  bool streaming = false;
};

// The answer "reply-{key}": its Markdown "md-{key}" at the conversation's text size.
toolkit::AnyElement render_agent_reply(const AgentReply& reply, const entries::EntryContext& ctx,
                                       toolkit::Window& window);

}  // namespace kestrov_ide::workspace::answer
