#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/composer/context_quotes.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// The strip of context quotes above the composer: one chip per quote attached to the next
// prompt, each with a button that drops it.
namespace kestrov_ide::workspace::snippets {

// "src/a.rs:10-12", "src/a.rs:7" (no range unless the last line is past the first), the
// path alone, or by kind without a path: "Quote", "Code", "Diff", "Terminal".
std::string snippet_chip_label(const composer::ContextQuote& quote);

// The text up to its first line break (a carriage return before it dropped), cut to its
// first 48 characters.
std::string snippet_preview(std::string_view text);

// The strip: a wrapping row of chips ("annotation-card" keyed by the quote's number), each
// with its label badge, preview and remove button ("annotation-rm"), which calls `remove`
// with the number.
toolkit::Div& render_snippets_strip(const std::vector<composer::ContextQuote>& quotes,
                                    std::function<void(std::uint64_t, toolkit::App&)> remove,
                                    const toolkit::App& app);

}  // namespace kestrov_ide::workspace::snippets
