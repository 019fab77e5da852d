#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/sessions/session_index.h"
#include "engine/api/engine_error.h"
#include "engine/api/engine_kind.h"
#include "engine/records/thread_records.h"
#include "kernel/result.h"

// How the window's session list is put together: the cached list first, then the engines'
// pages, joined, checked against what the window shows now and merged into the list.
namespace kestrov_ide::workspace::sessions {

using kestrov_ide::sessions::SessionSummary;
using kestrov_ide_engine::api::EngineError;
using kestrov_ide_engine::api::EngineKind;

// One page of sessions from one or two engines.
struct SessionPage {
  std::vector<SessionSummary> sessions;
  // Where the primary engine's next page starts; none on the last page.
  std::optional<std::string> next_cursor;

  bool operator==(const SessionPage&) const = default;
};

using PageResult = kestrov_kernel::Result<SessionPage, EngineError>;

// An engine's page with each thread marked as listed by `kind`.
SessionPage session_page_of(const kestrov_ide_engine::records::ThreadPage& page, EngineKind kind);

// The primary engine's page joined with the Roverar's, when it was asked. A Roverar failure is
// dropped; a Roverar page stands in for a primary failure (without its cursor, which only the
// Roverar understands). Two pages: the Roverar sessions the primary does not list are added,
// then all are ordered newest first, equal times keeping their order, so the primary's record
// of a session always wins and comes first. The primary's cursor is kept.
PageResult join_session_pages(PageResult primary, std::optional<PageResult> roverar);

// The sessions cache key of a list: the account, "chat" or "agent", and the folder text (empty
// for Chat AI), joined by line feeds. None over a remote link, whose lists are not cached.
std::optional<std::string> session_cache_key(std::string_view account, EngineKind kind,
                                             bool remote_link,
                                             std::optional<std::string_view> folder_text);

// What a list load was asked for, and what the window shows when its page arrives.
struct SessionListContext {
  EngineKind kind = EngineKind::Chat;
  bool remote_link = false;
  // The project folder as text; none for Chat AI and for a core over a remote link.
  std::optional<std::string> folder;
  std::string account;
};

// A page is stale, and is dropped, when the window has moved on since the request: to or from
// Chat AI (the core and the Roverar count as one), the remote link came or went, the account
// changed, or the request had a folder and the window now shows another one or none.
bool session_page_is_stale(const SessionListContext& request, const SessionListContext& now);

// The session list as the sidebar shows it.
struct ShownSessionList {
  std::vector<SessionSummary> sessions;
  std::optional<std::string> next_cursor;
  // "Could not list the sessions: {}" of the last failed load.
  std::optional<std::string> error_text;
  bool first_page_loading = false;

  bool operator==(const ShownSessionList&) const = default;
};

// Before a full refresh's answer: the cached sessions under `cache_key` when the shown list is
// empty, so something shows at once. None when the refresh is quiet, the list is not empty,
// or the list has no cache key. Reads sessions-cache.json on the caller's thread.
std::optional<std::vector<SessionSummary>> cached_sessions_to_show(
    bool quiet, std::span<const SessionSummary> shown, const std::optional<std::string>& cache_key);

// Applies a (not stale) page answer. A failure sets the error text and leaves the sessions as
// they were. A next page is appended. A first page replaces the list, except that sessions
// started in this window (`fresh_ids`) that the page does not list yet stay, in front. Returns
// true when a first page replaced the list: the caller then writes it to the cache.
bool apply_session_page(ShownSessionList& list, const PageResult& result, bool next_page,
                        const std::set<std::string>& fresh_ids);

// The session to open once the first page is in: the one with the latest update, the later in
// the list on a tie. None for an empty list.
std::optional<std::size_t> newest_session_index(std::span<const SessionSummary> sessions);

// "Could not list the sessions: {message}", in the UI's language.
std::string sessions_list_error_text(std::string_view message);

}  // namespace kestrov_ide::workspace::sessions
