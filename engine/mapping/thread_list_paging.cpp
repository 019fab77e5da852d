#include "engine/mapping/thread_list_paging.h"

#include <algorithm>

#include "kernel/text.h"

namespace kestrov_ide_engine::mapping {

using kestrov_kernel::Json;
using protocol::Thread;

records::ThreadSummary clone_thread_record(const protocol::Thread& thread,
                                           const std::optional<std::string>& model_override) {
  records::ThreadSummary summary;
  summary.id = thread.id;
  if (thread.name) summary.title = std::string(kestrov_kernel::trim_unicode(*thread.name));
  if (!thread.cwd.empty()) summary.cwd = thread.cwd;
  const std::optional<std::string>& model = model_override ? model_override : thread.model;
  if (model && !model->empty()) summary.model = *model;
  summary.updated_at = std::max(thread.created_at, thread.updated_at);
  summary.active = thread.status == protocol::ThreadStatus::Active;
  summary.flag = true;
  return summary;
}

Json thread_list_params(const records::ThreadListRequest& request) {
  Json params = Json::object();
  params["limit"] = std::max<std::uint32_t>(request.limit, 1);
  params["sortKey"] = "updated_at";
  if (request.cursor) params["cursor"] = *request.cursor;
  if (request.cwd) params["cwd"] = *request.cwd;
  if (request.search_term) {
    std::string_view search = kestrov_kernel::trim_unicode(*request.search_term);
    if (!search.empty()) params["searchTerm"] = search;
  }
  if (request.archived) params["archived"] = true;
  if (request.use_state_db_only) params["useStateDbOnly"] = true;
  return params;
}

records::ThreadPage thread_list_page(const protocol::ThreadListResponse& reply) {
  records::ThreadPage page;
  for (const Thread& thread : reply.data) {
    if (thread.parent_thread_id) continue;
    page.threads.push_back(clone_thread_record(thread, std::nullopt));
  }
  page.next_cursor = reply.next_cursor;
  return page;
}

}  // namespace kestrov_ide_engine::mapping
