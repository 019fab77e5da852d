// The line under a running turn, and the model a session runs on.
#include <memory>
#include <utility>

#include "app/kit/working.h"
#include "app/workspace/status_line/session_activity.h"
#include "app/workspace/workspace.h"
#include "engine/protocol/models.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

toolkit::AnyElement Workspace::render_status_line(const SessionState& session,
                                                  toolkit::Window& window, Cx& cx) {
  const kestrov_ide_engine::conversation::Timeline& timeline = session.timeline;
  const std::optional<std::string>& turn = timeline.running_turn();
  if (!turn) return {};
  const std::optional<std::string> effort = effective_effort(engine_kind_);
  const bool reasoning_on = effort && *effort != "off" && *effort != "none";
  const status_line::SessionActivity activity =
      status_line::last_entry_wait_state(timeline, reasoning_on);
  kit::Working working{.started_at = status_line::current_turn_started_at(timeline),
                       .key = session.key,
                       .label = std::string(status_line::activity_label(activity)),
                       .kind = status_line::activity_kind(activity)};
  return kit::render_working(working, window, cx.app());
}

Workspace::SessionModelInfo Workspace::session_model_info(std::string_view session_key) const {
  if (!current_session_ || *current_session_ != session_key) return {};
  const kestrov_ide_engine::protocol::ModelRecord* model = current_model(engine_kind_);
  if (!model) return {};
  return SessionModelInfo{
      .model_id = model->id,
      .metadata = std::make_shared<const kestrov_ide_engine::protocol::ModelRecord>(*model)};
}

}  // namespace kestrov_ide::workspace
