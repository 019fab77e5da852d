#include "app/workspace/guides/plan_guides.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/conversation/timeline.h"

namespace kestrov_ide::workspace::guides {
namespace {

using kestrov_ide_engine::conversation::ApprovalState;
using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::conversation::Timeline;
using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::timeline::PlanStep;
using kestrov_ide_engine::timeline::TimelineItem;

TimelineEntry plan_guides_steps_entry(std::string key, std::vector<PlanStep> steps) {
  return {.body = EntryBody(TimelineItem(TimelineItem::StepList{.steps = std::move(steps)})),
          .key = std::move(key)};
}

TEST(FirstLinePreview, TakesTheFirstNonBlankLineUpTo80Characters) {
  const std::string eighty(80, 'a');
  EXPECT_EQ(first_line_preview("\n  \n  Fix the build  \nthen test"), "Fix the build");
  EXPECT_EQ(first_line_preview(eighty), eighty);
  EXPECT_EQ(first_line_preview(eighty + "b"), eighty + "…");
  EXPECT_EQ(first_line_preview(std::string(75, 'a') + "     tail"), std::string(75, 'a') + "…")
      << "spaces before the cut go";
  EXPECT_EQ(first_line_preview("ă" + std::string(80, 'b')), "ă" + std::string(79, 'b') + "…")
      << "characters, not bytes";
  EXPECT_EQ(first_line_preview(" \n\t\n"), "");
}

TEST(StripStepMarks, DropsBoldMarkersAndBackticks) {
  EXPECT_EQ(strip_step_marks("Run **`make test`** in `app/`"), "Run make test in app/");
  EXPECT_EQ(strip_step_marks("a * b"), "a * b");
}

TEST(PlanSteps, TheNewestListWinsAndStatusesPastProgressCountAsDone) {
  Timeline timeline("thr");
  EXPECT_TRUE(latest_plan_steps(timeline).empty());
  timeline.push(plan_guides_steps_entry("p1", {{"old", 0}}));
  timeline.push({.body = EntryBody(TimelineItem(TimelineItem::Agent{.text = "ok"})), .key = "a"});
  const std::vector<PlanStep> newest = {{"one", 2}, {"two", 3}, {"three", 1}};
  timeline.push(plan_guides_steps_entry("p2", newest));
  EXPECT_EQ(latest_plan_steps(timeline), newest);
  EXPECT_EQ(completed_steps(newest), 2u);
}

TEST(PlanSteps, OnlyAnUnansweredRequestWaitsForTheUser) {
  Timeline timeline("thr");
  EntryBody::Approval answered;
  answered.state = ApprovalState{ApprovalState::Withdrawn{}};
  timeline.push({.body = EntryBody(answered), .key = "r1"});
  EXPECT_FALSE(waits_for_user(timeline));
  EntryBody::Approval pending;
  pending.state = ApprovalState{ApprovalState::Pending{}};
  timeline.push({.body = EntryBody(pending), .key = "r2"});
  EXPECT_TRUE(waits_for_user(timeline));
}

TEST(PlanStripShown, FollowsAnUnfinishedOrActivePlanOfTwoStepsOrMore) {
  struct Case {
    const char* name;
    PlanStripFacts facts;
    bool shown;
  };
  const PlanStripFacts open{.has_session = true, .steps = 3, .done = 1};
  PlanStripFacts finished = open;
  finished.done = 3;
  PlanStripFacts finished_running = finished;
  finished_running.running = true;
  PlanStripFacts finished_waiting = finished;
  finished_waiting.waits_for_user = true;
  PlanStripFacts one_step = open;
  one_step.steps = 1;
  one_step.done = 0;
  PlanStripFacts chat = open;
  chat.chat_engine = true;
  PlanStripFacts no_session = open;
  no_session.has_session = false;
  const Case cases[] = {
      {"unfinished", open, true},
      {"finished and idle", finished, false},
      {"finished while a turn runs", finished_running, true},
      {"finished while the user is awaited", finished_waiting, true},
      {"a single step", one_step, false},
      {"Chat AI", chat, false},
      {"no session", no_session, false},
  };
  for (const Case& c : cases) EXPECT_EQ(plan_strip_shown(c.facts), c.shown) << c.name;
}

}  // namespace
}  // namespace kestrov_ide::workspace::guides
