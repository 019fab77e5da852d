#include <algorithm>

#include "app/workspace/undo/undo_outcomes.h"
#include "app/workspace/undo/undo_texts.h"
#include "app/workspace/workspace.h"
#include "kernel/log.h"
#include "toolkit/app/app.h"
#include "widgets/prompt/prompt.h"

// Taking back an agent's edits: refused early when the files moved on, confirmed by the
// user, and written from a plan built again after the answer. The task is detached: a
// window closed meanwhile dismisses the question, which ends it.
namespace kestrov_ide::workspace {

namespace {

constexpr std::string_view UNDO_LOG = "kestrov_ide::workspace";

using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::timeline::TimelineItem;

// The picked changes of `session`, oldest first, leaving out those already undone.
std::vector<AgentFileChange> picked_changes(const SessionState& session,
                                            const std::vector<ChangeId>& selection,
                                            const std::set<ChangeId>& undone) {
  std::vector<AgentFileChange> changes;
  for (const auto& entry : session.timeline.entries()) {
    const auto* item = entry.body.get_if<EntryBody::Item>();
    const auto* files = item ? item->get_if<TimelineItem::Files>() : nullptr;
    if (!files) continue;
    for (std::uint32_t index = 0; index < files->changes.size(); ++index) {
      ChangeId id{entry.key, index};
      if (undone.contains(id) || std::ranges::find(selection, id) == selection.end()) continue;
      const auto& change = files->changes[index];
      changes.push_back({std::move(id), change.path, change.kind, change.diff});
    }
  }
  return changes;
}

}  // namespace

void Workspace::undo_agent_edit(std::vector<ChangeId> selection, toolkit::Window& window, Cx& cx) {
  if (current_session_ && session_runs_elsewhere(*current_session_)) {
    show_notice(UndoNotice::KIND_INFO, std::string(undo_only_where_agent_runs()), cx);
    return;
  }
  const SessionState* session = current_session_ ? session_state(*current_session_) : nullptr;
  if (!session) return;
  const std::optional<std::filesystem::path> folder = current_folder_;
  std::vector<AgentFileChange> changes = picked_changes(*session, selection, undone_changes_);
  std::ranges::reverse(changes);  // each change is taken back on top of the newer ones
  if (changes.empty()) return;

  // Refuse before asking when the files no longer hold what the agent left.
  if (auto plan = agent_changes_diff_text(changes, folder); !plan) {
    show_notice(UndoNotice::KIND_WARNING, undo_error_text(plan.error(), folder), cx);
    return;
  }
  auto answer =
      widgets::prompt(window, {widgets::PromptLevel::Warning,
                               undo_changes_question(undo_question_paths(changes, folder)),
                               std::nullopt,
                               {std::string(undo_answer()), std::string(cancel_answer())}});
  if (!answer) {
    kestrov_kernel::log::warn(UNDO_LOG, "the undo question did not open: {}", answer.error().text);
    return;
  }
  window
      .spawn(cx,
             [answer = std::move(*answer), changes = std::move(changes), folder,
              self = cx.weak_entity()](
                 toolkit::AsyncWindowContext wcx) -> boost::asio::awaitable<void> {
               if (co_await answer.wait() != std::optional<std::size_t>(0)) co_return;
               // The files may have changed while the question was open: what is written is
               // checked against them as they are now, read on a worker thread.
               auto job = wcx.background_spawn(
                   [changes, folder] { return agent_changes_diff_text(changes, folder); });
               auto joined = co_await job.join();
               if (!joined) co_return;
               const auto& plan = *joined;
               (void)self.update(wcx, [&](Workspace& ws, Cx& cx) {
                 UndoEditDone done = finish_agent_edit_undo(plan, folder);
                 if (done.written) {
                   for (const auto& change : changes) ws.undone_changes_.insert(change.id);
                   ws.reload_file_tree(cx);
                   ws.reload_open_files(cx);
                   ws.refresh_git_state(cx);
                 }
                 ws.show_notice(done.notice.kind, std::move(done.notice.text), cx);
               });
             })
      .detach();
}

// Until remote links, the file tree and the git tab arrive: every agent runs here, and
// nothing to refresh.
bool Workspace::session_runs_elsewhere(const std::string&) const {
  return false;
}
void Workspace::reload_file_tree(Cx&) {}

}  // namespace kestrov_ide::workspace
