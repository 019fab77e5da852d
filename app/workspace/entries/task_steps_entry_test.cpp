#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/entries/testing_entry_context.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::entries {
namespace {

using kestrov_ide_engine::timeline::PlanStep;

class TaskStepsEntryTest : public testing::EntryTest {
 protected:
  void SetUp() override { kestrov_kernel::UI_ENGLISH = true; }
  void add(std::string key, std::vector<PlanStep> steps,
           std::optional<std::string> note = std::nullopt) {
    timeline_.push(TimelineEntry{.body = Item(Item::StepList{std::move(steps), std::move(note)}),
                                 .key = std::move(key)});
  }
};

TEST_F(TaskStepsEntryTest, CountsOnlyFinishedStepsAndDividesTheRows) {
  add("empty", {});
  draw_entry(widgets::ThemeMode::Light, "empty");
  EXPECT_EQ(element("page").text, "Task steps · 0/0");

  add("steps", {{"Read the code", 2}, {"Write the fix", 1}, {"Run the tests", 0}},
      "Small plan first");
  draw_entry(widgets::ThemeMode::Dark, "steps");
  EXPECT_EQ(element("page").text,
            "Task steps · 1/3Small plan firstRead the codeWrite the fixRun the tests");
  EXPECT_EQ(element("todo-note-steps").text, "Small plan first");
  kestrov_kernel::UI_ENGLISH = false;
  draw_entry(widgets::ThemeMode::Dark, "steps");
  EXPECT_NE(element("page").text.find("Tiến độ tác vụ · 1/3"), std::string::npos);
  kestrov_kernel::UI_ENGLISH = true;
}

TEST_F(TaskStepsEntryTest, MarkdownStepsGoThroughTheMarkdownView) {
  add("md", {{"Plain sentence. Nothing more", 0}, {"Run `make test`", 1}, {"- a list item", 2}});
  draw_entry(widgets::ThemeMode::Light, "md");
  EXPECT_EQ(window().find_element("todo-step-md-0"), nullptr);
  ASSERT_NE(window().find_element("todo-step-md-1"), nullptr);
  EXPECT_NE(element("todo-step-md-1").text.find("make test"), std::string::npos);
  EXPECT_NE(window().find_element("todo-step-md-2"), nullptr);
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
