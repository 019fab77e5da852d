// Answering the requests an engine makes the user approve: the lasting rule's source, the
// timeline card, and the answer sent to the engine of the session that asked.
#include <chrono>
#include <utility>
#include <vector>

#include "app/workspace/approvals/approval_answers.h"
#include "app/workspace/approvals/rule_ids.h"
#include "app/workspace/approvals/rule_sources.h"
#include "app/workspace/workspace.h"
#include "engine/api/engine.h"
#include "kernel/log.h"
#include "kernel/paths.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace api = kestrov_ide_engine::api;
using kestrov_ide_engine::conversation::ApprovalState;
using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::protocol::ApprovalDecision;

namespace {

constexpr std::string_view LOG = "kestrov_ide::workspace::approvals";
constexpr std::uint8_t NOTICE_ERROR = 2;

}  // namespace

api::EngineKind Workspace::session_engine_kind(const std::string& key) const {
  // The tab that holds the session knows its kind best; a listed session knows the kind
  // that listed it; anything else runs on the window's active kind.
  if (auto kind = api::engine_kind_from_byte(session_tabs_.index_of(key))) return *kind;
  if (auto listed = session_kinds_.find(key); listed != session_kinds_.end()) return listed->second;
  return engine_kind_;
}

void Workspace::answer_approval(const api::ApprovalRequest& approval, ApprovalDecision decision,
                                Cx& cx) {
  const std::string& key = approval.thread_id;
  if (std::optional<std::string> rule_id = approvals::rule_id_of(decision)) {
    approvals::RuleSource source{
        session_title(key).first,
        approvals::rule_source_time(std::chrono::system_clock::now()),
    };
    if (std::optional<std::filesystem::path> data = kestrov_kernel::ide_data_dir()) {
      approvals::RuleSourcesUpdate update =
          approvals::record_rule_source(*data, *rule_id, std::move(source));
      // The rule itself is the engine's: a file that could not be written only loses its
      // note of where the rule came from, and the answer still goes out.
      if (update.error)
        kestrov_kernel::log::warn(LOG, "rule sources not saved: {}", update.error->text);
      rule_sources_ = std::move(update.sources);
    } else {
      rule_sources_.insert_or_assign(*rule_id, std::move(source));
    }
  }

  if (auto session = sessions_.find(key); session != sessions_.end()) {
    if (session->second.timeline.resolve_approval({approval.request_id, approval.generation},
                                                  decision))
      ++timeline_generation_;
  }
  cx.notify();

  cx.spawn([engine = engine_for(session_engine_kind(key)),
            pending = kestrov_ide_engine::records::PendingApprovalKey{approval.request_id,
                                                                      approval.generation},
            decision = std::move(decision)](toolkit::WeakEntity<Workspace> self,
                                            toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      auto answered = co_await engine->answer_approval(pending, decision);
      if (answered) co_return;
      (void)self.update(
          acx, [&](Workspace& ws, Cx& cx) { ws.report_approval_failure(answered.error(), cx); });
    }).detach();
}

void Workspace::report_approval_failure(const api::EngineError& error, Cx& cx) {
  show_notice(NOTICE_ERROR, approvals::approval_failed_notice(error.text()), cx);
}

void Workspace::approve_pending_approval(const api::ApprovalRequest& approval, Cx& cx) {
  if (std::optional<ApprovalDecision> decision =
          approvals::first_approving_decision(approval.options))
    answer_approval(approval, std::move(*decision), cx);
}

void Workspace::accept_waiting_approvals(const std::string& key, Cx& cx) {
  auto session = sessions_.find(key);
  if (session == sessions_.end()) return;
  // Answering changes the entries: the waiting ones are picked first.
  std::vector<api::ApprovalRequest> waiting;
  for (const auto& entry : session->second.timeline.entries()) {
    const auto* approval = entry.body.get_if<EntryBody::Approval>();
    if (!approval || !std::holds_alternative<ApprovalState::Pending>(approval->state.value))
      continue;
    if (approval->request.payload.get_if<api::ApprovalPayload::Questions>()) continue;
    waiting.push_back(approval->request);
  }
  for (const api::ApprovalRequest& approval : waiting)
    answer_approval(approval, ApprovalDecision::Accept{}, cx);
}

}  // namespace kestrov_ide::workspace
