// The session list of the window: which engine and folder it lists, the cached copy shown
// while the engine answers, the pages as they come back, the account's synced sessions and
// the download of one of them.
#include <utility>

#include "app/sessions/session_index.h"
#include "app/workspace/sessions/session_sync.h"
#include "app/workspace/workspace.h"
#include "engine/api/engine.h"
#include "kernel/log.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace api = kestrov_ide_engine::api;
using api::EngineKind;

namespace {

constexpr std::string_view SESSIONS_LOG = "kestrov_ide::workspace::sessions";
// One page of an engine's session list.
constexpr std::uint32_t SESSION_PAGE_SIZE = 50;

}  // namespace

std::optional<std::string> Workspace::current_folder_text() const {
  if (!current_folder_) return std::nullopt;
  return current_folder_->string();
}

sessions::SessionListContext Workspace::session_list_context() const {
  // No remote link exists yet: every list is this computer's.
  sessions::SessionListContext context{
      .kind = engine_kind_, .remote_link = false, .folder = {}, .account = ui_state_.account};
  if (engine_kind_ != EngineKind::Chat) context.folder = current_folder_text();
  return context;
}

void Workspace::refresh_sessions(bool load_more, Cx& cx) {
  const sessions::SessionListContext request = session_list_context();
  if (request.kind == EngineKind::Chat) {
    if (!chat_signed_in_) {
      sessions_loading_ = false;
      return;
    }
  } else if (!request.remote_link && !request.folder) {
    sessions_loading_ = false;
    return;
  }
  // A next page without a cursor would list the first page again behind the list.
  if (load_more && !session_list_cursor_) return;
  if (request.kind != EngineKind::Chat && !request.remote_link && !load_more)
    start_session_sync(cx);

  const std::optional<std::string> cache_key = sessions::session_cache_key(
      request.account, request.kind, request.remote_link, request.folder);
  if (!load_more) {
    sessions_loading_ = true;
    if (auto cached = sessions::cached_sessions_to_show(false, session_list_, cache_key))
      session_list_ = std::move(*cached);
    cx.notify();
  }
  kestrov_ide_engine::records::ThreadListRequest list;
  list.cwd = request.folder;
  list.limit = SESSION_PAGE_SIZE;
  if (load_more) list.cursor = session_list_cursor_;
  // The core lists the harness's sessions too until the Roverar client comes.
  auto engine = engine_for(request.kind == EngineKind::Chat ? EngineKind::Chat : EngineKind::Core);
  load_session_page(std::move(engine), std::move(list), request, cache_key, cx);
}

void Workspace::apply_session_page(sessions::PageResult result,
                                   const sessions::SessionListContext& request,
                                   const std::optional<std::string>& cache_key, bool next_page,
                                   Cx& cx) {
  if (sessions::session_page_is_stale(request, session_list_context())) return;
  if (result) {
    for (const auto& session : result->sessions) session_kinds_[session.id] = session.engine;
  }
  sessions::ShownSessionList shown{std::move(session_list_), std::move(session_list_cursor_),
                                   std::move(session_list_error_), sessions_loading_};
  const bool replaced = sessions::apply_session_page(shown, result, next_page, fresh_session_ids_);
  session_list_ = std::move(shown.sessions);
  session_list_cursor_ = std::move(shown.next_cursor);
  session_list_error_ = std::move(shown.error_text);
  sessions_loading_ = shown.first_page_loading;
  if (replaced && cache_key) kestrov_ide::sessions::write_sessions_cache(*cache_key, session_list_);
  cx.notify();
}

void Workspace::apply_synced_sessions(
    kestrov_kernel::Result<std::vector<sessions::SyncedSession>, api::EngineError> result, Cx& cx) {
  // A failed listing also waits out the spacing before the next one.
  session_sync_.finish(cx.app().now());
  if (result) {
    synced_sessions_ = std::move(*result);
  } else {
    kestrov_kernel::log::info(SESSIONS_LOG, "the synced sessions did not list: {}",
                              result.error().text());
    synced_sessions_.clear();
  }
  cx.notify();
}

void Workspace::finish_session_download(const std::string& id,
                                        kestrov_kernel::Result<void, api::EngineError> result,
                                        Cx& cx) {
  if (!result) {
    show_notice(2, sessions::session_download_failed_notice(result.error().text()), cx);
    return;
  }
  kestrov_kernel::log::info(SESSIONS_LOG, "session {} is on this computer now", id);
  notice_.reset();
  refresh_sessions(false, cx);
  cx.notify();
}

void Workspace::reset_session_view(EngineKind kind, Cx& cx) {
  if (kind == engine_kind_) return;
  engine_kind_ = kind;
  // The other kind's sessions and where its list stood.
  session_list_.clear();
  session_list_cursor_.reset();
  session_list_error_.reset();
  active_sessions_.clear();
  refresh_sessions(false, cx);
  if (!models_loaded_at_.contains(kind) && !models_loading_.contains(kind))
    load_models(kind, cx).detach();
  cx.notify();
}

void Workspace::refresh_after_core_ready(Cx& cx) {
  if (engine_kind_ == EngineKind::Core) refresh_sessions(false, cx);
  load_models(EngineKind::Core, cx).detach();
}

}  // namespace kestrov_ide::workspace
