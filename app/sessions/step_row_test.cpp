#include "app/sessions/step_row.h"

#include <gtest/gtest.h>

#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::sessions {
namespace {

using kestrov_ide_engine::timeline::FileChange;
using kestrov_ide_engine::timeline::TimelineItem;

struct LanguageGuard {
  bool saved = kestrov_kernel::UI_ENGLISH.load();
  explicit LanguageGuard(bool english) { kestrov_kernel::UI_ENGLISH = english; }
  ~LanguageGuard() { kestrov_kernel::UI_ENGLISH = saved; }
};

TimelineItem files(std::initializer_list<const char*> paths) {
  TimelineItem::Files item;
  for (const char* path : paths) item.changes.push_back(FileChange{path, {}, "", 0, 0});
  return item;
}

TimelineItem steps(std::uint8_t second_status) {
  TimelineItem::StepList list;
  list.steps = {{"Read the code", kestrov_ide_engine::timeline::STEP_COMPLETED},
                {"## Fix the parser\nthen test", second_status}};
  return list;
}

TEST(StepRow, SummaryAndIconPerKindInBothLanguages) {
  struct Case {
    const char* name;
    TimelineItem item;
    std::optional<std::string> english, vietnamese;
    std::string_view icon;
  } cases[] = {
      {"user title", TimelineItem::User{"## Fix the build\nplease", {}}, "› Fix the build",
       "› Fix the build", step_icons::USER},
      {"user only marks",
       TimelineItem::User{"##\n\n  ###  \n", {}},
       std::nullopt,
       std::nullopt,
       {}},
      {"agent", TimelineItem::Agent{"\nDone.\nMore"}, "Done.", "Done.", step_icons::MESSAGE},
      {"plan", TimelineItem::Plan{"# Plan\n1. a"}, "Plan", "Plan", step_icons::MESSAGE},
      {"to-do running", steps(kestrov_ide_engine::timeline::STEP_IN_PROGRESS), "▸ Fix the parser",
       "▸ Fix the parser", step_icons::TODO},
      {"to-do idle",
       steps(kestrov_ide_engine::timeline::STEP_PENDING),
       std::nullopt,
       std::nullopt,
       {}},
      {"command", TimelineItem::Command{{}, "cargo test\n--all", "/w", "", {}, {}, {}},
       "$ cargo test", "$ cargo test", step_icons::COMMAND},
      {"one file", files({"src/lib/parse.rs"}), "Edited parse.rs", "Sửa parse.rs",
       step_icons::FILE_CHANGE},
      {"three files", files({"src/a.rs", "b.rs", "c.rs"}), "Edited a.rs and 2 more",
       "Sửa a.rs và 2 file khác", step_icons::FILE_CHANGE},
      {"no files", files({}), std::nullopt, std::nullopt, {}},
      {"mcp tool", TimelineItem::Tool{{}, "create_issue", "github", {}, {}, {}, {}, {}},
       "Used github · create_issue", "Dùng công cụ github · create_issue", step_icons::TOOL},
      {"harness tool", TimelineItem::HarnessTool{"read_file", {}}, "Used read_file",
       "Dùng công cụ read_file", step_icons::TOOL},
      {"sub-agent", TimelineItem::SubAgent{"spawn", {}, {}, {}, {}, 1, {}}, "Subagent: spawn",
       "Agent phụ: spawn", step_icons::SUBAGENT},
      {"image by path", TimelineItem::Image{"/tmp/shots/a.png", std::nullopt, {}}, "a.png", "a.png",
       step_icons::IMAGE},
      {"image caption", TimelineItem::Image{"/tmp/a.png", "Login page", {}}, "Login page",
       "Login page", step_icons::IMAGE},
      {"web search", TimelineItem::WebSearch{"asio strand"}, "Searched the web: asio strand",
       "Tìm trên web: asio strand", step_icons::WEB_SEARCH},
      {"web search without query",
       TimelineItem::WebSearch{std::nullopt},
       std::nullopt,
       std::nullopt,
       {}},
      {"reasoning", TimelineItem::Reasoning{{"thinking"}}, std::nullopt, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    for (bool english : {true, false}) {
      LanguageGuard language(english);
      const auto& expected = english ? c.english : c.vietnamese;
      EXPECT_EQ(summarize_step(c.item), expected) << c.name;
      auto row = step_row(c.item);
      ASSERT_EQ(row.has_value(), expected.has_value()) << c.name;
      if (row) {
        EXPECT_EQ(row->icon, c.icon) << c.name;
        EXPECT_EQ(row->summary, *expected) << c.name;
      }
    }
  }
}

TEST(StepRow, LongSummariesAreCutAfter160Characters) {
  std::string command(200, 'x');
  auto summary = summarize_step(TimelineItem::Command{{}, command, "/", "", {}, {}, {}});
  ASSERT_TRUE(summary);
  EXPECT_EQ(*summary, "$ " + std::string(158, 'x') + "…");
  EXPECT_EQ(kestrov_kernel::count_chars(*summary), 161u);
}

}  // namespace
}  // namespace kestrov_ide::sessions
