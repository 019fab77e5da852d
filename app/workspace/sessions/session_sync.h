#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/sessions/synced_sessions.h"
#include "engine/api/engine_error.h"
#include "engine/cli/cli_run.h"
#include "kernel/result.h"

// The core's command line for synced sessions: listing them and fetching one to this
// computer. The runs themselves go through the core client (CoreCloud::run_core_cli); this
// file fixes their arguments and how their output is judged.
namespace kestrov_ide::workspace::sessions {

// Each run may take this long before it is killed.
inline constexpr std::chrono::seconds SESSION_SYNC_TIME_LIMIT{60};
// The first listing after start waits this long, so it does not compete with the start-up.
inline constexpr std::chrono::seconds FIRST_SESSION_SYNC_DELAY{2};
// How many synced sessions one listing asks for.
inline constexpr int SESSION_SYNC_LIMIT = 50;

// "sync", "sessions", "--json", "--limit", "50".
std::vector<std::string> sync_sessions_args();
// "sync", "fetch", the session id, "--json".
std::vector<std::string> sync_fetch_args(std::string_view session_id);

// The one line a failed run shows: clean_cli_error of its trimmed error output, or of its
// standard output when the error output is blank (a CLI that prints its errors there).
std::string cli_failure_text(const kestrov_ide_engine::cli::CliOutput& output);

// The listing's records. A non-zero exit fails with cli_failure_text; output that is not JSON
// fails with the parser's reason, "{reason} at line {n} column {m}"; JSON of another shape
// gives fewer records (or none), never an error.
kestrov_kernel::Result<std::vector<SyncedSession>, kestrov_ide_engine::api::EngineError>
synced_sessions_from_output(const kestrov_ide_engine::cli::CliOutput& output);

// A fetch succeeded when the CLI exited with 0 (its output is not read); otherwise it fails
// with cli_failure_text.
kestrov_kernel::Result<void, kestrov_ide_engine::api::EngineError> session_fetch_result(
    const kestrov_ide_engine::cli::CliOutput& output);

// The information notice shown while a session is fetched, and the error notice when the
// fetch failed ("Could not download the session: {error}"), in the UI's language.
std::string downloading_session_notice();
std::string session_download_failed_notice(std::string_view error);

}  // namespace kestrov_ide::workspace::sessions
