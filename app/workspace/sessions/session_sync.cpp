#include "app/workspace/sessions/session_sync.h"

#include <exception>
#include <expected>

#include <fmt/format.h>

#include "engine/cli/cli_error.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::sessions {

using kestrov_ide_engine::api::EngineError;
using kestrov_ide_engine::cli::CliOutput;
using kestrov_kernel::Json;

namespace {

// "{reason} at line {n} column {m}" from the parser's message, which reads "[json.exception.
// parse_error.101] parse error at line 1, column 2: {reason}"; the message as it is when it
// names no line.
std::string syntax_error_text(std::string_view what) {
  constexpr std::string_view LINE = " at line ";
  constexpr std::string_view COLUMN = ", column ";
  std::size_t line = what.find(LINE);
  std::size_t column = what.find(COLUMN, line);
  std::size_t colon = what.find(": ", column);
  if (line == std::string_view::npos || column == std::string_view::npos ||
      colon == std::string_view::npos)
    return std::string(what);
  std::string_view line_number = what.substr(line + LINE.size(), column - line - LINE.size());
  std::string_view column_number =
      what.substr(column + COLUMN.size(), colon - column - COLUMN.size());
  return fmt::format("{} at line {} column {}", what.substr(colon + 2), line_number, column_number);
}

}  // namespace

std::vector<std::string> sync_sessions_args() {
  return {"sync", "sessions", "--json", "--limit", std::to_string(SESSION_SYNC_LIMIT)};
}

std::vector<std::string> sync_fetch_args(std::string_view session_id) {
  return {"sync", "fetch", std::string(session_id), "--json"};
}

std::string cli_failure_text(const CliOutput& output) {
  std::string_view shown = kestrov_kernel::trim_unicode(output.stderr_text);
  if (shown.empty()) shown = output.stdout_text;
  return kestrov_ide_engine::cli::clean_cli_error(shown);
}

kestrov_kernel::Result<std::vector<SyncedSession>, EngineError> synced_sessions_from_output(
    const CliOutput& output) {
  if (output.code != 0) return std::unexpected(EngineError::core(cli_failure_text(output)));
  try {
    return parse_session_list(Json::parse(output.stdout_text));
  } catch (const nlohmann::json::parse_error& error) {
    return std::unexpected(EngineError::message(syntax_error_text(error.what())));
  } catch (const std::exception& error) {
    return std::unexpected(EngineError::message(error.what()));
  }
}

kestrov_kernel::Result<void, EngineError> session_fetch_result(const CliOutput& output) {
  if (output.code == 0) return {};
  return std::unexpected(EngineError::core(cli_failure_text(output)));
}

std::string downloading_session_notice() {
  return std::string(kestrov_kernel::tr("Đang tải phiên từ tài khoản…",
                                        "Downloading the session from the account…"));
}

std::string session_download_failed_notice(std::string_view error) {
  return fmt::format(fmt::runtime(kestrov_kernel::tr("Không tải được phiên: {}",
                                                     "Could not download the session: {}")),
                     error);
}

}  // namespace kestrov_ide::workspace::sessions
