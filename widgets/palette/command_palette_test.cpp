#include "widgets/palette/command_palette.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/bilingual.h"
#include "toolkit/element/element_test_support.h"
#include "widgets/theme/theme.h"

namespace widgets {
namespace {

TEST(PaletteState, TheHighlightWrapsAndStartsOverOnEveryQuery) {
  PaletteState state({{"Mở thư mục"}, {"Đổi mô hình"}, {"Cài đặt"}});
  EXPECT_EQ(state.highlighted(), 0u);
  state.highlight_previous();
  EXPECT_EQ(state.highlighted(), 2u) << "up from the first row goes to the last";
  state.highlight_next();
  EXPECT_EQ(state.highlighted(), 0u);
  state.highlight_next();
  EXPECT_EQ(state.highlighted_entry()->title, "Đổi mô hình");

  state.set_query("MO");
  EXPECT_EQ(std::vector<std::size_t>(state.rows().begin(), state.rows().end()),
            (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(state.highlighted(), 0u);
  state.set_query("nothing like it");
  EXPECT_EQ(state.highlighted(), std::nullopt);
  EXPECT_EQ(state.highlighted_entry(), nullptr);
  state.highlight_next();
  state.highlight_previous();
  EXPECT_EQ(state.highlighted(), std::nullopt);
  state.set_query("");
  EXPECT_EQ(state.rows().size(), 3u);

  PaletteState empty({});
  EXPECT_EQ(empty.highlighted(), std::nullopt);
  empty.highlight_next();
  EXPECT_EQ(empty.highlighted(), std::nullopt);
}

// A palette of 30 commands; the page records what runs and what the opener hears.
class CommandPaletteTest : public toolkit::ElementTest {
 protected:
  CommandPaletteTest() {
    std::vector<PaletteEntry> entries;
    for (int i = 0; i < 30; ++i) {
      std::string title = "Lệnh " + std::to_string(i);
      entries.push_back(
          {title, {}, "folder", i == 2, [this, title](toolkit::Window&, toolkit::App&) {
             log_.push_back("run " + title);
           }});
    }
    entries[5].action = nullptr;  // a row that only reports the choice
    state_ = std::make_shared<PaletteState>(std::move(entries));
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      if (!open_) return toolkit::div();
      return CommandPalette::create("palette", state_)
          .on_choose([this](std::size_t entry, toolkit::Window&, toolkit::App&) {
            log_.push_back("chose " + std::to_string(entry));
            open_ = false;
          })
          .on_close([this](toolkit::Window&, toolkit::App&) {
            log_.push_back("closed");
            open_ = false;
          });
    });
    app_.draw_windows();
  }
  void type(std::string_view text) {
    app_.simulate_text_input(*page_, text);
    redraw();
  }
  void press(const char* keys) {
    app_.simulate_keystroke(*page_, keys);
    redraw();
  }
  toolkit::Hsla row_color(std::size_t row) {
    const auto& background = element({"palette-row", row}).style.background;
    return background ? background->color : toolkit::Hsla{};
  }

  std::shared_ptr<PaletteState> state_;
  bool open_ = true;
  std::vector<std::string> log_;
};

TEST_F(CommandPaletteTest, ArrowsMoveTheLitRowAndEnterChoosesThenRunsIt) {
  const toolkit::Hsla lit = theme(app_).colors.accent_background;
  // It takes the focus, into its query's input: the keys below pass the input first.
  EXPECT_TRUE(window().contains_focused(state_->focus_handle()));
  ASSERT_TRUE(state_->query_input());
  EXPECT_TRUE(window().is_focused(state_->query_input()->read(app_).focus_handle()));
  EXPECT_EQ(row_color(0), lit);
  // Rows span the panel inside its border.
  EXPECT_EQ(bounds({"palette-row", 0}).size.width, 560 - 2);
  press("down");
  press("down");
  press("down");
  EXPECT_EQ(row_color(3), lit);
  EXPECT_NE(row_color(0), lit);
  press("up");
  press("enter");
  EXPECT_EQ(log_, (std::vector<std::string>{"chose 2", "run Lệnh 2"}));
  EXPECT_EQ(window().find_element("palette"), nullptr);
}

TEST_F(CommandPaletteTest, TheLitRowStaysInView) {
  press("up");  // round to the last row
  ASSERT_NE(window().find_element({"palette-row", 29}), nullptr);
  const toolkit::Bounds list = bounds("palette-rows");
  const toolkit::Bounds last = bounds({"palette-row", 29});
  EXPECT_LE(last.origin.y + last.size.height, list.origin.y + list.size.height);
  EXPECT_EQ(window().find_element({"palette-row", 0}), nullptr) << "scrolled out of view";
  // The scrollbar's thumb went to the end of its track with the rows.
  app_.draw_windows();
  const toolkit::Bounds track = bounds("palette-scrollbar");
  const toolkit::Bounds thumb = bounds("thumb");
  EXPECT_NEAR(thumb.origin.y + thumb.size.height, track.origin.y + track.size.height, 0.5);
}

TEST_F(CommandPaletteTest, AClickChoosesARowAndARowWithoutActionOnlyReports) {
  state_->set_query("lenh 5");
  redraw();
  const toolkit::Bounds row = bounds({"palette-row", 0});
  app_.simulate_click(*page_, {row.origin.x + 20, row.origin.y + 10});
  EXPECT_EQ(log_, std::vector<std::string>{"chose 5"});
}

TEST_F(CommandPaletteTest, EscapeClosesWithoutRunningAnything) {
  press("escape");
  EXPECT_EQ(log_, std::vector<std::string>{"closed"});
}

TEST_F(CommandPaletteTest, ACheckedRowShowsItsMarkAndAnEmptyListSaysSo) {
  EXPECT_NE(window().find_element("palette-check"), nullptr);
  EXPECT_EQ(element("palette-check").bounds.origin.y, bounds({"palette-row", 2}).origin.y + 10);

  const bool saved = kestrov_kernel::UI_ENGLISH.load();
  for (bool english : {false, true}) {
    kestrov_kernel::UI_ENGLISH = english;
    state_->set_query("🚀🚀🚀");
    redraw();
    EXPECT_EQ(element("palette-empty").text, english ? "No results" : "Không có kết quả");
    press("enter");
    EXPECT_TRUE(log_.empty()) << "nothing to choose";
  }
  kestrov_kernel::UI_ENGLISH = saved;
}

TEST_F(CommandPaletteTest, TypingFiltersTheRowsAndTheKeysStillReachThePalette) {
  type("lenh 2");
  EXPECT_EQ(state_->query(), "lenh 2");
  EXPECT_EQ(state_->rows().size(), 12u) << "2, 12 and 20 to 29, diacritics or not";
  EXPECT_EQ(element({"palette-row", 0}).text, "Lệnh 2");
  EXPECT_EQ(element({"text-input", state_->query_input()->id()}).text, "lenh 2");

  press("backspace");
  EXPECT_EQ(state_->rows().size(), 30u) << "\"lenh \" leaves every row";
  type("1");
  press("down");
  press("down");
  EXPECT_EQ(row_color(2), theme(app_).colors.accent_background);
  EXPECT_EQ(state_->query_input()->read(app_).cursor(), 6u) << "the caret stayed put";
  press("enter");
  EXPECT_EQ(log_, (std::vector<std::string>{"chose 11", "run Lệnh 11"}));
}

TEST_F(CommandPaletteTest, EscapeFromTheInputClosesAndTheQueryRowShowsItsPlaceholder) {
  open_ = false;
  redraw();
  state_ = std::make_shared<PaletteState>(std::vector<PaletteEntry>{{"Cài đặt"}, {"Mở thư mục"}});
  show([this](toolkit::Window&) -> toolkit::AnyElement {
    if (!open_) return toolkit::div();
    return CommandPalette::create("palette", state_)
        .placeholder("Tìm lệnh")
        .on_close([this](toolkit::Window&, toolkit::App&) {
          log_.push_back("closed");
          open_ = false;
        });
  });
  open_ = true;
  redraw();
  EXPECT_EQ(element("palette-query").text, "Tìm lệnh");
  EXPECT_EQ(bounds("palette-query").size.height, CommandPalette::QUERY_HEIGHT);
  type("mo");
  EXPECT_EQ(state_->rows().size(), 1u);
  EXPECT_EQ(element("palette-query").text, "mo");
  press("escape");
  EXPECT_EQ(log_, std::vector<std::string>{"closed"});
  EXPECT_EQ(window().find_element("palette"), nullptr);
}

}  // namespace
}  // namespace widgets
