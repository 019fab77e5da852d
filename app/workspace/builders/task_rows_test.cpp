#include "app/workspace/builders/task_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"
#include "app/kit/tone.h"
#include "app/workspace/builders/task_run_status.h"
#include "kernel/testing_language.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::builders {
namespace {

using kestrov_kernel::ScopedUiLanguage;
using kit::testing::MODES;
using toolkit::Hsla;
using widgets::ThemeMode;

TaskRun run_with(std::string status) {
  TaskRun run;
  run.id = "run-1";
  run.due_at = "2026-12-01T08:00:00Z";
  run.source = "schedule";
  run.status = std::move(status);
  run.cost = "0";
  return run;
}

TEST(TaskRunStatus, KnownStatusesAreExactAndEverythingElseIsSkipped) {
  ScopedUiLanguage english(true);
  struct Case {
    const char* status;
    const char* label;
    kit::Tone tone;
  };
  for (const Case& c :
       {Case{"queued", "Queued", kit::Tone::Warn}, Case{"running", "Running", kit::Tone::Warn},
        Case{"succeeded", "Done", kit::Tone::Ok}, Case{"failed", "Failed", kit::Tone::Err},
        Case{"SUCCEEDED", "Skipped", kit::Tone::Neutral}, Case{"", "Skipped", kit::Tone::Neutral},
        Case{"cancelled", "Skipped", kit::Tone::Neutral}}) {
    const RunKind kind = run_kind_of(c.status);
    EXPECT_EQ(task_run_status_text(kind, std::nullopt), c.label) << c.status;
    EXPECT_EQ(run_tone_of(kind), c.tone) << c.status;
  }
}

TEST(TaskRunStatus, OnlyASkippedRunNamesItsKnownReason) {
  ScopedUiLanguage english(true);
  EXPECT_EQ(task_run_status_text(RunKind::Other, "cap"), "Skipped (monthly cap reached)");
  EXPECT_EQ(task_run_status_text(RunKind::Other, "Cap"), "Skipped");
  EXPECT_EQ(task_run_status_text(RunKind::Failed, "cap"), "Failed");
  ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(task_run_status_text(RunKind::Other, "offline"), "Bỏ qua (máy đang tắt)");
  EXPECT_EQ(task_run_status_text(RunKind::Done, std::nullopt), "Xong");
}

TEST(TaskRunMeta, NamesAHandStartedRunAndOnlyARealPositiveCost) {
  ScopedUiLanguage english(true);
  struct Case {
    const char* source;
    const char* cost;
    std::vector<std::string> parts;
  };
  for (const Case& c : {
           Case{"manual", "0", {"run by hand"}},
           Case{"manual", "12500", {"run by hand", "12,500 ₫"}},
           Case{"schedule", "12500.4", {"12,500 ₫"}},
           Case{"Manual", "abc", {}},
           Case{"manual", "inf", {"run by hand"}},
           Case{"manual", "NaN", {"run by hand"}},
           Case{"schedule", "-5", {}},
           Case{"schedule", "12 500", {}},
           Case{"schedule", "", {}},
       }) {
    TaskRun run = run_with("succeeded");
    run.source = c.source;
    run.cost = c.cost;
    EXPECT_EQ(task_run_meta_parts(run, false), c.parts) << c.source << " " << c.cost;
  }
  TaskRun run = run_with("succeeded");
  run.cost = "1234567";
  EXPECT_EQ(task_run_meta_parts(run, true), std::vector<std::string>{"1.234.567 ₫"});
}

TEST(TaskRunResult, PrefersTheErrorTrimsAndCutsAtFourHundredCharacters) {
  TaskRun run = run_with("succeeded");
  EXPECT_EQ(task_run_result_text(run), std::nullopt);
  run.output = "  all good\n";
  EXPECT_EQ(task_run_result_text(run), "all good");
  run.error_message = "disk full";
  EXPECT_EQ(task_run_result_text(run), "disk full") << "the error wins over the output";
  run.error_message = "   ";
  EXPECT_EQ(task_run_result_text(run), "") << "present but blank: an empty text, not none";
  std::string long_text;
  for (int i = 0; i < 1000; ++i) long_text += "ạ";  // two bytes each
  run.error_message = long_text;
  const auto cut = task_run_result_text(run);
  ASSERT_TRUE(cut);
  EXPECT_EQ(kestrov_kernel::count_chars(*cut), 400u);
}

TEST(TaskRunShownTime, FinishedThenStartedThenDue) {
  TaskRun run = run_with("queued");
  EXPECT_EQ(task_run_shown_time(run), "2026-12-01T08:00:00Z");
  run.started_at = "2026-12-01T08:00:05Z";
  EXPECT_EQ(task_run_shown_time(run), "2026-12-01T08:00:05Z");
  run.finished_at = "2026-12-01T08:03:00Z";
  EXPECT_EQ(task_run_shown_time(run), "2026-12-01T08:03:00Z");
}

class TaskRowsTest : public kit::testing::BuilderTest {
 protected:
  // The colours of the glyph runs painted at `size` px.
  std::vector<Hsla> text_colors_at(float size) {
    std::vector<Hsla> colors;
    for (const toolkit::GlyphRunItem* run : glyphs())
      if (run->font_size == size) colors.push_back(run->color);
    return colors;
  }
};

TEST_F(TaskRowsTest, BadgeTakesTheToneOfTheRunsStatus) {
  ScopedUiLanguage english(true);
  for (auto mode : MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    for (auto [status, tone] : {std::pair{"queued", kit::Tone::Warn},
                                {"succeeded", kit::Tone::Ok},
                                {"failed", kit::Tone::Err},
                                {"Succeeded", kit::Tone::Neutral}}) {
      SCOPED_TRACE(status);
      TaskRun run = run_with(status);
      draw(mode, [&](toolkit::App& app) -> toolkit::AnyElement {
        return task_run_row(PageContext{app}, run, true).id("row");
      });
      // The badge's label is the first text, painted at 12.5 px in the tone's colour.
      const std::vector<Hsla> colors = text_colors_at(12.5f);
      ASSERT_FALSE(colors.empty());
      EXPECT_EQ(colors.front(), kit::tone_color(tone, app_));
    }
  }
}

TEST_F(TaskRowsTest, RowShowsBadgeTimeChipCaptionAndResultInOrder) {
  ScopedUiLanguage english(true);
  TaskRun run = run_with("failed");
  run.source = "manual";
  run.cost = "12500";
  run.catch_up = true;
  run.error_message = "  quota exceeded  ";
  run.output = "half done";
  draw(ThemeMode::Light, [&](toolkit::App& app) -> toolkit::AnyElement {
    return task_run_row(PageContext{app}, run, true).id("row");
  });
  const std::string& text = element("row").text;
  EXPECT_TRUE(text.starts_with("Failed")) << text;
  EXPECT_NE(text.find("Catch-up"), std::string::npos) << text;
  EXPECT_NE(text.find("run by hand · 12,500 ₫"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("quota exceeded")) << text;
  EXPECT_EQ(element("catch-up-run-1").text, "Catch-up");
  EXPECT_EQ(text_colors_at(12.5f).back(), kit::tone_color(kit::Tone::Err, app_))
      << "a failed run's error in the danger colour";
}

TEST_F(TaskRowsTest, ResultOfARunThatDidNotFailIsMuted) {
  TaskRun run = run_with("succeeded");
  run.error_message = "warning: slow";
  run.output = "ok";
  for (auto mode : MODES) {
    draw(mode, [&](toolkit::App& app) -> toolkit::AnyElement {
      return task_run_row(PageContext{app}, run, true).id("row");
    });
    EXPECT_TRUE(element("row").text.ends_with("warning: slow"));
    EXPECT_EQ(text_colors_at(12.5f).back(), entry_color(8)) << kit::testing::mode_name(mode);
  }
}

TEST_F(TaskRowsTest, OnlyLaterRowsAndTilesHaveASeparator) {
  for (auto mode : MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    TaskRun run = run_with("queued");
    draw(mode, [&](toolkit::App& app) -> toolkit::AnyElement {
      const PageContext page{app};
      return toolkit::div()
          .flex()
          .flex_col()
          .w(toolkit::px(500))
          .child(task_run_row(page, run, true).id("run-first"))
          .child(task_run_row(page, run, false).id("run-later"))
          .child(today_row_frame(page, true).id("today-first"))
          .child(today_row_frame(page, false).id("today-later"))
          .child(
              toolkit::div()
                  .flex()
                  .flex_row()
                  .child(
                      task_stat_tile(page, "This month", "12,500 ₫", "of a 1,000,000 ₫ cap", true)
                          .id("tile-first"))
                  .child(
                      task_stat_tile(page, "Tasks", "3/5", std::nullopt, false).id("tile-later")));
    });
    // The first ones paint nothing of their own: no box, so no border.
    for (const char* id : {"run-first", "today-first", "tile-first"}) {
      const toolkit::Bounds box = bounds(id);
      for (const toolkit::QuadItem* painted : all<toolkit::QuadItem>()) {
        if (painted->bounds == box) {
          EXPECT_EQ(painted->border_widths, toolkit::Edges<float>::all(0)) << id;
        }
      }
    }
    toolkit::Edges<float> top{};
    top.top = 1;
    toolkit::Edges<float> left{};
    left.left = 1;
    EXPECT_EQ(quad("run-later").border_widths, top);
    EXPECT_EQ(quad("today-later").border_widths, top);
    EXPECT_EQ(quad("tile-later").border_widths, left);
    for (const char* id : {"run-later", "today-later", "tile-later"})
      EXPECT_EQ(quad(id).border_color, entry_color(6)) << id;
    // Tiles share the row equally whatever their texts (the separator's pixel aside).
    EXPECT_NEAR(bounds("tile-first").size.width, bounds("tile-later").size.width, 1);
    EXPECT_EQ(element("tile-later").text, "TASKS3/5") << "no caption element when none is given";
  }
}

TEST_F(TaskRowsTest, NotesAndNoticesAreMuted) {
  for (auto mode : MODES) {
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      const PageContext page{app};
      return toolkit::div()
          .child(muted_note(page, "No devices yet.").id("note"))
          .child(today_notice(page, "Nothing overdue or due today.").id("notice"));
    });
    EXPECT_EQ(element("note").text_style.color, entry_color(8));
    EXPECT_EQ(element("note").text_style.text.font_size, 12.5f);
    EXPECT_EQ(element("notice").text_style.color, entry_color(8));
    EXPECT_EQ(element("notice").text_style.text.font_size, 14);
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::builders
