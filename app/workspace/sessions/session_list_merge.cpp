#include "app/workspace/sessions/session_list_merge.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::sessions {

SessionPage session_page_of(const kestrov_ide_engine::records::ThreadPage& page, EngineKind kind) {
  SessionPage out;
  out.next_cursor = page.next_cursor;
  out.sessions.reserve(page.threads.size());
  for (const auto& thread : page.threads) {
    out.sessions.push_back(
        SessionSummary{thread.id, kind, thread.title, thread.cwd, thread.model, thread.updated_at});
  }
  return out;
}

PageResult join_session_pages(PageResult primary, std::optional<PageResult> roverar) {
  if (!roverar || !*roverar) return primary;
  if (!primary) {
    SessionPage page = std::move(**roverar);
    page.next_cursor.reset();
    return page;
  }
  SessionPage joined = std::move(*primary);
  std::unordered_set<std::string> listed;
  listed.reserve(joined.sessions.size() + (*roverar)->sessions.size());
  for (const SessionSummary& session : joined.sessions) listed.insert(session.id);
  for (SessionSummary& session : (*roverar)->sessions) {
    if (listed.insert(session.id).second) joined.sessions.push_back(std::move(session));
  }
  std::stable_sort(
      joined.sessions.begin(), joined.sessions.end(),
      [](const SessionSummary& a, const SessionSummary& b) { return a.updated_at > b.updated_at; });
  return joined;
}

std::optional<std::string> session_cache_key(std::string_view account, EngineKind kind,
                                             bool remote_link,
                                             std::optional<std::string_view> folder_text) {
  if (remote_link) return std::nullopt;
  const bool chat = kind == EngineKind::Chat;
  return fmt::format("{}\n{}\n{}", account, chat ? "chat" : "agent",
                     chat ? std::string_view() : folder_text.value_or(std::string_view()));
}

bool session_page_is_stale(const SessionListContext& request, const SessionListContext& now) {
  if ((request.kind == EngineKind::Chat) != (now.kind == EngineKind::Chat)) return true;
  if (request.remote_link != now.remote_link) return true;
  if (request.account != now.account) return true;
  if (request.folder && request.folder != now.folder) return true;
  return false;
}

std::optional<std::vector<SessionSummary>> cached_sessions_to_show(
    bool quiet, std::span<const SessionSummary> shown,
    const std::optional<std::string>& cache_key) {
  if (quiet || !shown.empty() || !cache_key) return std::nullopt;
  return kestrov_ide::sessions::read_sessions_cache(*cache_key);
}

bool apply_session_page(ShownSessionList& list, const PageResult& result, bool next_page,
                        const std::set<std::string>& fresh_ids) {
  if (!next_page) list.first_page_loading = false;
  if (!result) {
    list.error_text = sessions_list_error_text(result.error().text());
    return false;
  }
  const SessionPage& page = *result;
  bool replaced = false;
  if (next_page) {
    list.sessions.insert(list.sessions.end(), page.sessions.begin(), page.sessions.end());
  } else {
    std::unordered_set<std::string> listed;
    for (const SessionSummary& session : page.sessions) listed.insert(session.id);
    std::vector<SessionSummary> merged;
    for (SessionSummary& session : list.sessions) {
      if (fresh_ids.contains(session.id) && !listed.contains(session.id))
        merged.push_back(std::move(session));
    }
    merged.insert(merged.end(), page.sessions.begin(), page.sessions.end());
    list.sessions = std::move(merged);
    replaced = true;
  }
  list.next_cursor = page.next_cursor;
  list.error_text.reset();
  return replaced;
}

std::optional<std::size_t> newest_session_index(std::span<const SessionSummary> sessions) {
  std::optional<std::size_t> newest;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    if (!newest || sessions[i].updated_at >= sessions[*newest].updated_at) newest = i;
  }
  return newest;
}

std::string sessions_list_error_text(std::string_view message) {
  return fmt::format(fmt::runtime(kestrov_kernel::tr("Không liệt kê được phiên: {}",
                                                     "Could not list the sessions: {}")),
                     message);
}

}  // namespace kestrov_ide::workspace::sessions
