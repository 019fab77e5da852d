#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "toolkit/color.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// Small pieces of the sign-in page and the context-usage card.
namespace kestrov_ide::workspace::builders {

// A share of the context window, in the order the card lists them.
enum class ContextCategory : std::uint8_t {
  SystemPrompt = 0,
  SystemTools = 1,
  McpInstructions = 2,
  Skills = 3,
  Messages = 4,
  FreeSpace = 5,
  AutocompactBuffer = 6,
};

inline constexpr std::array<ContextCategory, 7> CONTEXT_CATEGORIES = {
    ContextCategory::SystemPrompt,     ContextCategory::SystemTools,
    ContextCategory::McpInstructions,  ContextCategory::Skills,
    ContextCategory::Messages,         ContextCategory::FreeSpace,
    ContextCategory::AutocompactBuffer};

// The category's name on the card, in the UI language.
std::string_view context_category_label(ContextCategory category);
// Its colour: fixed greys, green and yellow for the system's shares, the brand blue for
// the messages, nothing for the free space and a faint grey for the autocompact buffer.
toolkit::Hsla context_category_color(const toolkit::App& app, ContextCategory category);

// One line of the sign-in page's promises: the icon at `icon_path` on a small grey tile,
// then the text, which wraps in the rest of the width.
toolkit::Div& sign_in_feature_line(const toolkit::App& app, std::string_view icon_path,
                                   std::string_view text);

// The three feature lines the sign-in page shows, in order, as (icon path, text).
struct FeatureLine {
  std::string_view icon_path;
  std::string_view text;
};
std::array<FeatureLine, 3> sign_in_feature_lines();

// A slash command's name as a small monospace tag in the brand colours ("/context").
toolkit::Div& command_tag(const toolkit::App& app, std::string_view text);

}  // namespace kestrov_ide::workspace::builders
