// The context quotes attached to the next prompt: the strip that shows them above the
// composer and their block at the head of the prompt.
#include <utility>

#include "app/workspace/desk/snippets/snippets_strip.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

void Workspace::add_context_quote(composer::ContextQuote quote, Cx& cx) {
  quote.number = ++context_quote_counter_;
  context_quotes_.push_back(std::move(quote));
  cx.notify();
}

void Workspace::remove_context_quote(std::uint64_t number, Cx& cx) {
  std::erase_if(context_quotes_,
                [&](const composer::ContextQuote& quote) { return quote.number == number; });
  cx.notify();
}

std::string Workspace::with_context_quotes(std::string text) const {
  std::optional<std::string> block = composer::format_context_quotes(context_quotes_);
  if (!block) return text;
  return *block + text;
}

toolkit::AnyElement Workspace::render_snippets_strip(const ChatAreaValues&, toolkit::Window&,
                                                     Cx& cx) {
  if (context_quotes_.empty()) return {};
  return snippets::render_snippets_strip(
      context_quotes_,
      [self = cx.weak_entity()](std::uint64_t number, toolkit::App& app) {
        (void)self.update(app, [&](Workspace& ws, Cx& cx) { ws.remove_context_quote(number, cx); });
      },
      cx.app());
}

}  // namespace kestrov_ide::workspace
