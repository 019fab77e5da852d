#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/element/element.h"
#include "toolkit/element/element_id.h"
#include "toolkit/forward.h"
#include "widgets/markdown/markdown_style.h"
#include "widgets/markdown/markdown_table.h"

namespace widgets {

// A colour for bytes [start, end) of one line of code.
struct CodeColorRun {
  std::size_t start = 0;
  std::size_t end = 0;
  toolkit::Hsla color;
};

// Colours one line of a code block written in `language` (the fence's first word, maybe
// empty); a line without runs is drawn plain. Without one, the view colours the blocks
// whose fence names a language it has a grammar for ("rust", "rs", "py", "sh", ...).
using CodeHighlighter =
    std::function<std::vector<CodeColorRun>(std::string_view language, std::string_view line)>;
// Draws what goes with a table (its copy buttons): called once per table in every frame.
using TableActionsRenderer =
    std::function<toolkit::AnyElement(const MarkdownTable&, toolkit::Window&, toolkit::App&)>;
// A click on a link, with its destination as written. The view itself opens nothing.
using LinkClickHandler = std::function<void(std::string_view url, toolkit::Window&, toolkit::App&)>;

// Draws a Markdown text: headings, paragraphs with emphasis, code spans and links,
// nested lists and tasks, quotes, rules, tables and code blocks. The id keys what the
// view keeps between frames (the parsed blocks), so a caller gives it the same id in
// every frame; a text that grew at its end is parsed again only from its last block.
//
//   markdown_view("answer-7", answer_text)
//       .style(MarkdownStyle::defaults(theme(cx)))
//       .on_link([](std::string_view url, Window&, App& cx) { open(cx, url); })
//       .render(window, cx)
class MarkdownView {
 public:
  // `text` must stay valid until `render` returns.
  MarkdownView(toolkit::ElementId id, std::string_view text);

  // Without a style the theme's defaults are used.
  MarkdownView& style(MarkdownStyle style);
  MarkdownView& code_style(MarkdownCodeStyle style);
  MarkdownView& table_actions(TableActionsRenderer renderer);
  MarkdownView& on_link(LinkClickHandler handler);
  MarkdownView& code_highlighter(CodeHighlighter highlighter);

  // The view's element for the frame being built.
  toolkit::AnyElement render(toolkit::Window& window, toolkit::App& app);

 private:
  toolkit::ElementId id_;
  std::string_view text_;
  std::optional<MarkdownStyle> style_;
  std::optional<MarkdownCodeStyle> code_style_;
  TableActionsRenderer table_actions_;
  LinkClickHandler on_link_;
  CodeHighlighter highlighter_;
};

// Copies the text selected in the focused Markdown view (ctrl-c once bound).
struct CopyMarkdownSelection {
  static constexpr std::string_view action_name = "markdown::CopySelection";
};
// Binds ctrl-c to CopyMarkdownSelection in the views' key context "MarkdownView".
void bind_markdown_view_keys(toolkit::App& app);

// The text selected in the view with `id` of `window`, as it reads (cells joined by tabs,
// lines and blocks by line breaks); empty without a selection. Valid while the view is
// drawn in every frame.
std::string markdown_selected_text(toolkit::Window& window, const toolkit::ElementId& id);

inline MarkdownView markdown_view(toolkit::ElementId id, std::string_view text) {
  return MarkdownView(std::move(id), text);
}

}  // namespace widgets
