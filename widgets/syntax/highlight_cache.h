#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "widgets/syntax/highlight.h"
#include "widgets/syntax/language.h"

namespace widgets::syntax {

// The spans of a whole `text` in `language`, kept for the texts asked for lately on this
// thread: a view that draws the same code block or diff line in every frame parses it
// once.
std::shared_ptr<const std::vector<HighlightSpan>> cached_highlights(Language language,
                                                                    std::string_view text);

// The share of `spans` (sorted, of a whole text) in bytes [start, end), counted from
// `start`: one line's spans out of its block's.
std::vector<HighlightSpan> spans_between(const std::vector<HighlightSpan>& spans,
                                         std::uint32_t start, std::uint32_t end);

}  // namespace widgets::syntax
