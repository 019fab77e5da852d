// The background work of the session list: an engine's page, the core's synced-session
// listing and the download of one synced session. Each applies its result to the window
// through its weak handle and drops it once the window is gone.
#include <utility>

#include "app/workspace/sessions/session_sync.h"
#include "app/workspace/workspace.h"
#include "engine/api/engine.h"
#include "engine/core/core_client.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace api = kestrov_ide_engine::api;
using kestrov_ide_engine::cli::CliOutput;

namespace {

using CliResult = std::expected<CliOutput, api::EngineError>;

// The core's command line, run on the core client's runtime: its pipes are not the UI
// thread's to wait on.
boost::asio::awaitable<CliResult> run_core_cli_in_background(Workspace::CoreHandle core,
                                                             std::vector<std::string> args) {
  if (!core) co_return std::unexpected(api::EngineError::message("the core is not running"));
  auto run = kestrov_kernel::spawn(core->executor(), [core, args = std::move(args)]() mutable {
    return core->cloud().run_core_cli(std::move(args), sessions::SESSION_SYNC_TIME_LIMIT);
  });
  auto joined = co_await run.join();
  if (!joined) co_return std::unexpected(api::EngineError::message(joined.error().message));
  co_return std::move(*joined);
}

}  // namespace

void Workspace::load_session_page(std::shared_ptr<api::Engine> engine,
                                  kestrov_ide_engine::records::ThreadListRequest request,
                                  sessions::SessionListContext context,
                                  std::optional<std::string> cache_key, Cx& cx) {
  // Nothing cancels a load: a page the window moved away from is dropped when it lands.
  cx.spawn([engine = std::move(engine), request = std::move(request), context = std::move(context),
            cache_key = std::move(cache_key)](
               toolkit::WeakEntity<Workspace> self,
               toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      const bool next_page = request.cursor.has_value();
      auto answer = co_await engine->list_threads(request);
      sessions::PageResult page =
          answer ? sessions::PageResult(sessions::session_page_of(*answer, engine->kind()))
                 : std::unexpected(std::move(answer.error()));
      // No Roverar client runs yet to add its sessions.
      page = sessions::join_session_pages(std::move(page), std::nullopt);
      (void)self.update(acx, [&](Workspace& ws, Cx& wcx) {
        ws.apply_session_page(std::move(page), context, cache_key, next_page, wcx);
      });
    }).detach();
}

void Workspace::start_session_sync(Cx& cx) {
  if (!core_ || !gateway_sign_in_.is<sign_in::GatewaySignIn::WithDetails>() ||
      !session_sync_.may_start(cx.app().now()))
    return;
  const bool first = session_sync_.start();
  cx.spawn([core = core_, first](toolkit::WeakEntity<Workspace> self,
                                 toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      // The first listing lets the window's start go first.
      if (first) co_await acx.timer(sessions::FIRST_SESSION_SYNC_DELAY);
      auto output = co_await run_core_cli_in_background(core, sessions::sync_sessions_args());
      auto listed = output ? sessions::synced_sessions_from_output(*output)
                           : std::unexpected(std::move(output.error()));
      (void)self.update(
          acx, [&](Workspace& ws, Cx& wcx) { ws.apply_synced_sessions(std::move(listed), wcx); });
    }).detach();
}

void Workspace::download_synced_session(const std::string& id, Cx& cx) {
  show_notice(0, sessions::downloading_session_notice(), cx);
  cx.spawn([core = core_, id](toolkit::WeakEntity<Workspace> self,
                              toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      auto output = co_await run_core_cli_in_background(core, sessions::sync_fetch_args(id));
      kestrov_kernel::Result<void, api::EngineError> fetched =
          output ? sessions::session_fetch_result(*output)
                 : std::unexpected(std::move(output.error()));
      (void)self.update(acx, [&](Workspace& ws, Cx& wcx) {
        ws.finish_session_download(id, std::move(fetched), wcx);
      });
    }).detach();
}

}  // namespace kestrov_ide::workspace
