#include "widgets/markdown/markdown_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/element/element_test_support.h"
#include "toolkit/element/scroll_handle.h"
#include "toolkit/text/text_system.h"
#include "toolkit/window/window.h"
#include "widgets/syntax/highlight.h"
#include "widgets/theme/theme.h"

namespace widgets {
namespace {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::div;
using toolkit::px;
using toolkit::Window;

// A window of 600 px drawing one Markdown view of `text` under the id "md", with the
// table actions, link clicks and code colours recorded.
class MarkdownViewTest : public toolkit::ElementTest {
 protected:
  void show_text(std::string text) {
    text_ = std::move(text);
    show(
        [this](Window& window) -> AnyElement {
          MarkdownView view = markdown_view("md", text_);
          view.table_actions([this](const MarkdownTable& table, Window&, App&) -> AnyElement {
            tables.push_back(table);
            return div().id({"actions", tables.size()}).h(px(20)).child("Copy table");
          });
          view.on_link([this](std::string_view url, Window&, App&) { links.emplace_back(url); });
          if (style) view.style(*style);
          if (highlight) {
            view.code_highlighter([](std::string_view language, std::string_view line) {
              std::vector<CodeColorRun> runs;
              if (language == "rs" && line.starts_with("fn"))
                runs.push_back({0, 2, toolkit::rgb(0xff0000)});
              return runs;
            });
          }
          return div().w(px(600)).child(view.render(window, app_));
        },
        {600, 2000});
  }
  // The tables handed to the actions renderer by the next frame alone.
  std::vector<MarkdownTable> tables_of_next_frame() {
    tables.clear();
    redraw();
    return tables;
  }
  std::string shown_text() { return element("md").text; }

  std::string text_;
  std::vector<MarkdownTable> tables;
  std::vector<std::string> links;
  std::optional<MarkdownStyle> style;
  bool highlight = false;
};

TEST_F(MarkdownViewTest, TableActionsRunOncePerTableInEveryFrame) {
  const std::string table = "| Item | Qty |\n|:-|:-:|\n| Pen | 2 |\n";
  show_text("Intro\n\n" + table + "\nBetween\n\n" + table + "\n| Only |\n| --- |\n");
  auto frame = tables_of_next_frame();
  ASSERT_EQ(frame.size(), 3u);
  // Two tables of the same text give the same Markdown (and so share their copy state).
  EXPECT_EQ(frame[0].markdown, "| Item | Qty |\n| :-- | :-: |\n| Pen | 2 |");
  EXPECT_EQ(frame[1].markdown, frame[0].markdown);
  EXPECT_EQ(frame[0].aligns, (std::vector<ColumnAlign>{ColumnAlign::Left, ColumnAlign::Center}));
  // A table without body rows.
  EXPECT_TRUE(frame[2].rows.empty());
  EXPECT_EQ(frame[2].markdown, "| Only |\n| :-- |");
  EXPECT_EQ(tables_of_next_frame().size(), 3u);
  // The element the renderer returned is drawn with its table.
  EXPECT_GT(bounds({"actions", 1}).size.height, 0);
  EXPECT_NE(element({"table", 0}).text.find("Copy tableItemQtyPen2"), std::string::npos);
}

TEST_F(MarkdownViewTest, TableCellsKeepTheirInlineStyles) {
  show_text("| Name | Where |\n|---|---|\n| `parser` | [docs](docs/parser.md) |");
  auto frame = tables_of_next_frame();
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].rows.front(), (std::vector<std::string>{"parser", "docs"}));
  // The link in a cell is a link.
  toolkit::Bounds link = bounds({"links", 0});
  app_.simulate_click(*page_, {link.origin.x + 4, link.origin.y + link.size.height / 2});
  EXPECT_EQ(links, (std::vector<std::string>{"docs/parser.md"}));
}

TEST_F(MarkdownViewTest, ALinkClickGoesToTheOwner) {
  show_text("[Guide](docs/guide.md) and plain text");
  toolkit::Bounds b = bounds("md");
  app_.simulate_click(*page_, {b.origin.x + 4, b.origin.y + 6});
  EXPECT_EQ(links, (std::vector<std::string>{"docs/guide.md"}));
  // Plain text after the link and the empty space past the line are not links.
  app_.simulate_click(*page_, {b.origin.x + 200, b.origin.y + 6});
  app_.simulate_click(*page_, {b.origin.x + 590, b.origin.y + 6});
  EXPECT_EQ(links.size(), 1u);
}

TEST_F(MarkdownViewTest, StreamingLaysOutOnlyTheGrowingBlock) {
  std::string answer;
  for (int i = 0; i < 40; ++i)
    answer += "Paragraph number " + std::to_string(i) + " of the answer.\n\n";
  show_text(answer + "The last one grows");
  redraw();
  std::size_t before = app_->text_system().laid_out_paragraphs();
  show_text(answer + "The last one grows by a few words");
  std::size_t laid_out = app_->text_system().laid_out_paragraphs() - before;
  EXPECT_GE(laid_out, 1u);
  // The growing paragraph alone, measured for its size and laid out with its glyphs.
  EXPECT_LE(laid_out, 3u);
  EXPECT_NE(shown_text().find("grows by a few words"), std::string::npos);
}

// Glyphs painted in the hook's red.
std::size_t red_glyphs(const toolkit::Window& window) {
  std::size_t count = 0;
  for (const auto* run : window.display_list().all<toolkit::GlyphRunItem>())
    if (run->color == toolkit::rgb(0xff0000)) count += run->glyphs.size();
  return count;
}

TEST_F(MarkdownViewTest, CodeBlocksUseTheCodeFontAndTheColourHook) {
  show_text("```rs\nfn main() {}\n\nlet x = 1;\n```\n\n```py\nfn x\n```\n\nText `span` here");
  const auto& code = element({"code", 0});
  EXPECT_EQ(code.text_style.text.font.family, "Geist Mono");
  EXPECT_EQ(code.text, "fn main() {} let x = 1;");
  EXPECT_EQ(red_glyphs(window()), 0u);  // plain without a hook
  float plain_height = code.bounds.size.height;
  highlight = true;
  show_text(text_);
  // "fn" of the Rust block only: the hook is asked with each block's language.
  EXPECT_EQ(red_glyphs(window()), 2u);
  EXPECT_EQ(element({"code", 0}).bounds.size.height, plain_height);
}

// Glyphs painted in `color`.
std::size_t glyphs_in(const toolkit::Window& window, toolkit::Hsla color) {
  std::size_t count = 0;
  for (const auto* run : window.display_list().all<toolkit::GlyphRunItem>())
    if (run->color == color) count += run->glyphs.size();
  return count;
}

TEST_F(MarkdownViewTest, FencesAreColouredByTheirLanguageWithoutAHook) {
  using syntax::HighlightKind;
  for (ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
    set_theme_mode(app_.app(), mode);
    show_text(
        "```rs\nfn main() {}\n```\n\n"
        "```python\nprint(\"\"\"one\nfn two\"\"\")\n```\n\n"
        "```cobol\nfn x\n```\n");
    bool dark = mode == ThemeMode::Dark;
    // "fn" of the Rust block alone: COBOL has no grammar, and the Python "fn" is inside
    // a string.
    EXPECT_EQ(glyphs_in(window(), syntax::highlight_color(HighlightKind::Keyword, dark)), 2u);
    // The block is parsed whole: the string's second line is still a string.
    EXPECT_GE(glyphs_in(window(), syntax::highlight_color(HighlightKind::String, dark)),
              std::string_view(R"("""one)").size() + std::string_view(R"(fntwo""")").size());
  }
}

TEST_F(MarkdownViewTest, StyleRecordReachesHeadingsAndCodeBlocks) {
  MarkdownStyle custom = MarkdownStyle::defaults(theme(app_.app()));
  custom.code_block.corner_radius = 8;
  custom.heading.font_weight = 600;
  custom.heading.text_color = toolkit::rgb(0x09090b);
  style = custom;
  show_text("# Title\n\n```\ncode\n```");
  EXPECT_EQ(element({"code", 0}).style.corner_radii.top_left.value, 8);
  EXPECT_EQ(shown_text(), "Titlecode");
}

struct BadInput {
  std::string name;
  std::string text;
  std::string shows;  // a part of what is drawn
};

TEST_F(MarkdownViewTest, AnyInputRenders) {
  const std::vector<BadInput> cases = {
      {"deep quotes", std::string(500, '>') + " bottom", "bottom"},
      {"deep lists",
       [] {
         std::string s;
         for (int i = 0; i < 60; ++i)
           s += std::string(static_cast<std::size_t>(i) * 2, ' ') + "- level\n";
         return s + std::string(120, ' ') + "- last";
       }(),
       "last"},
      {"ragged rows", "| a | b | c |\n|---|---|---|\n| 1 |\n| 1 | 2 | 3 | 4 |", "a"},
      {"raw html", "<script>alert(1)</script>\n\n<b>bold</b>", "<script>alert(1)</script>"},
      {"image", "![a chart](http://example.com/x.png)", "a chart"},
      {"invalid utf-8", "bad \xFF\xFE bytes", "bad \xEF\xBF\xBD\xEF\xBF\xBD bytes"},
      {"unclosed fence", "```py\nprint(1)", "print(1)"},
      {"nul", std::string("a\0b", 3),
       "a\xEF\xBF\xBD"
       "b"},
  };
  for (const BadInput& c : cases) {
    show_text(c.text);
    EXPECT_NE(shown_text().find(c.shows), std::string::npos) << c.name << ": " << shown_text();
  }
  show_text("");
  EXPECT_EQ(shown_text(), "");
  EXPECT_EQ(bounds("md").size.height, 0);
}

TEST_F(MarkdownViewTest, RaggedRowsArePaddedToTheHeader) {
  show_text("| a | b | c |\n|---|---|---|\n| 1 |\n| 1 | 2 | 3 | 4 |");
  auto frame = tables_of_next_frame();
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].rows, (std::vector<std::vector<std::string>>{{"1", "", ""}, {"1", "2", "3"}}));
}

TEST_F(MarkdownViewTest, ATableOfTwoThousandRowsIsDrawn) {
  std::string table = "| n | square |\n|--:|--:|\n";
  for (int i = 1; i < 2000; ++i)
    table += "| " + std::to_string(i) + " | " + std::to_string(i * i) + " |\n";
  show_text(table);
  auto frame = tables_of_next_frame();
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].rows.size(), 1999u);
  EXPECT_EQ(frame[0].rows.back(), (std::vector<std::string>{"1999", "3996001"}));
  EXPECT_GT(bounds({"table", 0}).size.height, 1999 * 10);
}

}  // namespace
}  // namespace widgets

namespace widgets {
namespace {

TEST_F(MarkdownViewTest, DraggingSelectsAcrossBlocksAndCopiesText) {
  show_text(
      "First paragraph\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n```\ncode line\n```\n\nLast words");
  toolkit::Bounds first = bounds("md");
  toolkit::Bounds code = bounds({"code", 0});
  // From the start of the first paragraph to the end of the code line.
  toolkit::Point from{first.origin.x + 1, first.origin.y + 6};
  toolkit::Point to{code.origin.x + code.size.width - 2, code.origin.y + code.size.height / 2};
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Down,
                      {from, toolkit::MouseButton::Left, 1, {}});
  app_.simulate_mouse_move(*page_, to);
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Up, {to, toolkit::MouseButton::Left, 1, {}});
  EXPECT_EQ(markdown_selected_text(window(), "md"), "First paragraph\na\tb\n1\t2\ncode line");

  // A click without a drag leaves nothing selected.
  app_.simulate_click(*page_, from);
  EXPECT_EQ(markdown_selected_text(window(), "md"), "");
}

TEST_F(MarkdownViewTest, SelectionFollowsTheAlignmentOfCells) {
  show_text("| left | right |\n|:--|--:|\n| a | tail |");
  toolkit::Bounds table = bounds({"table", 0});
  float right = table.origin.x + table.size.width - 12;  // inside the right cell's padding
  float row = table.origin.y + table.size.height - 10;
  // From the right end of "tail" leftwards over its last letters.
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Down,
                      {{right, row}, toolkit::MouseButton::Left, 1, {}});
  app_.simulate_mouse_move(*page_, {right - 12, row});
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Up,
                      {{right - 12, row}, toolkit::MouseButton::Left, 1, {}});
  std::string selected = markdown_selected_text(window(), "md");
  EXPECT_FALSE(selected.empty());
  EXPECT_TRUE(std::string_view("tail").ends_with(selected)) << selected;
}

TEST_F(MarkdownViewTest, BlocksFarBelowTheWindowAreNotLaidOut) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "| row " + std::to_string(i) + " |\n|---|\n| cell |\n\n";
  show_text(text);
  redraw();
  auto frame = tables_of_next_frame();
  // The window is 2,000 px high: the tables near it are drawn, the rest stand in.
  EXPECT_GT(frame.size(), 10u);
  EXPECT_LT(frame.size(), 200u);
  // The stand-ins keep the view as tall as the whole answer.
  EXPECT_GT(bounds("md").size.height, 400 * 60);
}

}  // namespace
}  // namespace widgets

namespace widgets {
namespace {

// A long answer in a box scrolled to its end, as a chat follows a streamed answer.
TEST_F(MarkdownViewTest, BlocksScrolledIntoSightAreDrawn) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "| row " + std::to_string(i) + " |\n|---|\n| cell |\n\n";
  text_ = text;
  toolkit::ScrollHandle scroll;
  show(
      [&](Window& window) -> AnyElement {
        return div().size_full().flex().flex_col().overflow_scroll().track_scroll(scroll).child(
            div().w(px(600)).flex_none().child(
                markdown_view("md", text_)
                    .table_actions([this](const MarkdownTable& t, Window&, App&) -> AnyElement {
                      tables.push_back(t);
                      return AnyElement();
                    })
                    .render(window, app_)));
      },
      {600, 600});
  EXPECT_EQ(tables_of_next_frame().front().header.front(), "row 0");
  for (int i = 0; i < 4; ++i) {
    scroll.scroll_to_bottom();
    redraw();
  }
  auto frame = tables_of_next_frame();
  ASSERT_FALSE(frame.empty());
  EXPECT_EQ(frame.back().header.front(), "row 299");
  EXPECT_LT(frame.size(), 100u);
}

}  // namespace
}  // namespace widgets
