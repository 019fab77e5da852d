#include "app/workspace/answer/agent_reply.h"

#include <string>

#include "app/workspace/answer/ai_markdown.h"
#include "app/workspace/entries/keyed_id.h"
#include "toolkit/element/div.h"

namespace kestrov_ide::workspace::answer {

namespace {

// The answer's text as drawn. Code cards, math and charts of answers plug in here: they
// take their blocks out of the Markdown and lay them out in the answer's column.
toolkit::AnyElement answer_body(const AgentReply& reply, const entries::EntryContext& ctx,
                                toolkit::Window& window) {
  widgets::LinkClickHandler open_link =
      [open = ctx.actions.open_target](std::string_view url, toolkit::Window&, toolkit::App& app) {
        if (open) open(std::string(url), app);
      };
  return ai_markdown_view(entries::keyed_id("md-", reply.key), reply.text, std::nullopt,
                          static_cast<float>(ctx.text_size), ctx.app, window, std::move(open_link));
}

}  // namespace

toolkit::AnyElement render_agent_reply(const AgentReply& reply, const entries::EntryContext& ctx,
                                       toolkit::Window& window) {
  // What goes under a final answer (its sources, its figures, follow-up questions) comes
  // with the engines that report it; `entries::answer_flags` says where it belongs.
  return toolkit::div()
      .id(entries::keyed_id("reply-", reply.key))
      .flex()
      .flex_col()
      .gap(toolkit::px(8))
      .w_full()
      .min_w(toolkit::px(0))
      .child(answer_body(reply, ctx, window));
}

}  // namespace kestrov_ide::workspace::answer
