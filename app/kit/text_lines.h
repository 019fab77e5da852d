#pragma once

#include <string_view>
#include <vector>

#include "toolkit/element/div.h"
#include "toolkit/forward.h"
#include "toolkit/text/font.h"

// The smallest text builders: a line of secondary text in the muted colour, and the same
// line with figures that line up from row to row.
namespace kestrov_ide::kit {

// The font features of numbers that must line up in a column: "tnum" on. One value for
// the process, made on first use from any thread: `TABULAR_FIGURES()`.
struct TabularFigures {
  const std::vector<toolkit::FontFeature>& operator()() const;
};
inline constexpr TabularFigures TABULAR_FIGURES{};

// `text` at 12.5 px in the muted text colour, keeping its own size in a row. It sets no
// width, wrapping or cut: a long text is shown whole, and the caller styles it further.
toolkit::Div& caption(std::string_view text, const toolkit::App& app);

// A caption whose digits line up: counts, ratios and durations in rows.
toolkit::Div& muted_line(std::string_view text, const toolkit::App& app);

}  // namespace kestrov_ide::kit
