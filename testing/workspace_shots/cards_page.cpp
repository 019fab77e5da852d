#include "testing/workspace_shots/cards_page.h"

#include <string>
#include <vector>

#include "app/kit/palette.h"
#include "app/workspace/desk/goal/goal_bar.h"
#include "app/workspace/desk/guard/guard_card.h"
#include "app/workspace/desk/queue/queue_bar.h"
#include "app/workspace/desk/rewind/rewind_card.h"
#include "app/workspace/desk/snippets/snippets_strip.h"

namespace kestrov_workspace_shots {
namespace {

namespace ws = kestrov_ide::workspace;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::timeline::GoalStatus;
using kestrov_ide_engine::timeline::ThreadGoal;
using toolkit::px;

ws::guard::GuardCard guard_card(std::string review, ws::guard::GuardDenialState state) {
  return {.denial = {.thread_id = "thr",
                     .review_id = std::move(review),
                     .action_summary = "curl -X POST https://deploy.example.com/release",
                     .rationale = "Publishes a release outside the project.",
                     .risk_level = "high"},
          .state = state};
}

const std::vector<ws::prompt::QueuedPrompt>& queued_prompts() {
  static const std::vector<ws::prompt::QueuedPrompt> prompts = {
      {.text = "Then run the whole test suite and fix what fails", .number = 4},
      {.attachments = {{.label = "screenshot.png", .path = "/p/screenshot.png"}},
       .number = 6,
       .engine = EngineKind::Chat},
  };
  return prompts;
}

}  // namespace

toolkit::AnyElement cards_page(toolkit::Window&, toolkit::App& app) {
  toolkit::Div& column =
      toolkit::div().flex().flex_col().gap(px(10)).padding(px(20)).w(px(760)).size_full().bg(
          kestrov_ide::kit::palette_color(app, 0));
  column.child(ws::guard::render_guard_card(guard_card("r1", ws::guard::GuardDenialState::Waiting),
                                            false, {}, app));
  column.child(ws::guard::render_guard_card(
      guard_card("r2", ws::guard::GuardDenialState::AllowedOnce), false, {}, app));
  column.child(ws::goal::render_goal_bar(
      ThreadGoal{.objective = "Ship the 2.0 release with the new sync engine",
                 .tokens_used = 1'234'567,
                 .time_used_seconds = 754},
      {}, {}, app));
  column.child(ws::goal::render_goal_bar(
      ThreadGoal{.objective = "Clean up the build", .status = GoalStatus::Paused}, {}, {}, app));
  static const std::vector<ws::composer::ContextQuote> quotes = {
      {.number = 1,
       .path = "src/sync/engine.rs",
       .first_line = 40,
       .last_line = 52,
       .text = "fn merge(&mut self, other: Snapshot) -> Result<()> {"},
      {.number = 2,
       .kind = ws::composer::QuoteKind::Terminal,
       .text = "error[E0502]: cannot borrow"},
  };
  column.child(ws::snippets::render_snippets_strip(quotes, {}, app));
  std::vector<const ws::prompt::QueuedPrompt*> waiting;
  for (const auto& p : queued_prompts()) waiting.push_back(&p);
  column.child(ws::desk::render_queue_bar(waiting, true, {}, app));
  column.child(ws::rewind::render_rewind_card(
      ws::rewind::RewindCardInputs{.excerpt = "Rename the sync module and update every import",
                                   .restore = {{"src/sync/mod.rs", 1}, {"src/sync/old.rs", 0}},
                                   .left_alone = {{"README.md", 0}}},
      {}, app));
  column.child(ws::rewind::render_undo_rewind_bar(false, {}, app));
  return column;
}

}  // namespace kestrov_workspace_shots
