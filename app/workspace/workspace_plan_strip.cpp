#include <string>
#include <vector>

#include "app/workspace/guides/plan_guides.h"
#include "app/workspace/guides/plan_strip.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

using kestrov_ide_engine::timeline::PlanStep;

std::vector<PlanStep> Workspace::session_plan_steps(const std::string& key) const {
  auto session = sessions_.find(key);
  if (session == sessions_.end()) return {};
  return guides::latest_plan_steps(session->second.timeline);
}

bool Workspace::plan_strip_shown() const {
  if (!current_session_) return false;
  const std::vector<PlanStep> steps = session_plan_steps(*current_session_);
  auto session = sessions_.find(*current_session_);
  guides::PlanStripFacts facts{
      .has_session = true,
      .chat_engine = engine_kind_ == kestrov_ide_engine::api::EngineKind::Chat,
      .steps = steps.size(),
      .done = guides::completed_steps(steps)};
  if (session != sessions_.end()) {
    facts.running = session->second.timeline.running_turn().has_value();
    facts.waits_for_user = guides::waits_for_user(session->second.timeline);
  }
  return guides::plan_strip_shown(facts);
}

toolkit::AnyElement Workspace::render_plan_strip(toolkit::Window&, Cx& cx) {
  if (!plan_strip_shown()) return {};
  const SessionState& session = sessions_.at(*current_session_);
  guides::PlanStripInputs inputs{.steps = guides::latest_plan_steps(session.timeline),
                                 .awaiting_user = guides::waits_for_user(session.timeline),
                                 .running = session.timeline.running_turn().has_value(),
                                 .expanded = view_toggles_.plan_expanded};
  return guides::plan_strip(
      inputs, cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&, Cx&) {
        ws.view_toggles_.plan_expanded = !ws.view_toggles_.plan_expanded;
      }),
      cx.app());
}

toolkit::AnyElement Workspace::render_ask_panel(toolkit::Window&, Cx&) {
  // Asks of another core about this session come with the cores view; until it keeps
  // their records there is never an answer to show.
  return {};
}

}  // namespace kestrov_ide::workspace
