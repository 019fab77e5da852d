#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/color.h"
#include "toolkit/element/element.h"
#include "toolkit/element/element_id.h"
#include "toolkit/forward.h"
#include "widgets/markdown/markdown_view.h"

// Markdown as the conversation shows it: answers, prompts, plans, notes and reasoning.
namespace kestrov_ide::workspace::answer {

// `text` as Markdown at `text_size` px, in `color` when given (else the colour around it).
// The view keeps its parsed blocks under `id` between frames, so a caller passes the same
// id every frame and an unchanged text is not parsed again. Links go to `on_link`.
toolkit::AnyElement ai_markdown_view(toolkit::ElementId id, std::string_view text,
                                     std::optional<toolkit::Hsla> color, float text_size,
                                     toolkit::App& app, toolkit::Window& window,
                                     widgets::LinkClickHandler on_link = {});

// The plain words of one Markdown line, for one-line titles: trimmed; leading "#" marks,
// then one list or quote mark ("- ", "* ", "+ ", "> ") removed; "**", "__" and "~~" removed;
// "[text](target)" reduced to its text; runs of white space made one space.
std::string strip_inline_markdown(std::string_view line);

}  // namespace kestrov_ide::workspace::answer
