#pragma once

#include <optional>
#include <string_view>

// How a user's prompt is set in its bubble.
namespace kestrov_ide::workspace::entries {

// Whether the prompt reads as Markdown: emphasis, code, strike-through or a link anywhere,
// or a line (leading blanks aside) that starts a list, a quote, a heading or a numbered item.
bool looks_like_markdown(std::string_view text);

// The width of a Markdown bubble fitted to a short prompt (at most 2 lines of at most 51
// characters) at `text_size` px; none for a longer prompt.
std::optional<float> user_bubble_fit_width(std::string_view text, float text_size);

}  // namespace kestrov_ide::workspace::entries
