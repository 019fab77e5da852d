#pragma once

#include <cstddef>

#include "widgets/error.h"

// The patch parser's and applier's refusals, in the UI language.
namespace widgets::patch_errors {

// `line` counts from 1 in the diff's text.
WidgetError unreadable_hunk_header(std::size_t line);
WidgetError hunk_missing_lines(std::size_t line);
WidgetError no_diff();
// `line` is the hunk's first line in the text it was applied to.
WidgetError hunk_does_not_match(std::size_t line);

}  // namespace widgets::patch_errors
