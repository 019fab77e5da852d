#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/entries/entry_renderers.h"
#include "toolkit/element/element.h"

// What the timeline knows about an error of a turn, gathered for a report to an
// administrator, and the rule that folds a turn's failure into the error just above it.
namespace kestrov_ide::workspace::entries {

// One try of the failing request.
struct DiagnosisAttempt {
  std::uint8_t level = 2;
  std::string text;

  bool operator==(const DiagnosisAttempt&) const = default;
};

struct ErrorDiagnosis {
  std::optional<std::uint64_t> time;    // seconds since 1970 the session recorded
  std::vector<DiagnosisAttempt> tries;  // oldest first
  std::string session_key;
  std::optional<std::string> turn_id;
  std::string engine;  // "Chat AI", "Agent" or "Roverar"
  bool reconnected = false;
  bool turn_stopped = false;

  bool operator==(const ErrorDiagnosis&) const = default;
};

// True for a failed turn end whose previous entry is an error notice of the same turn that
// already tells its failure (the turn end has no message, or one text holds the other).
bool is_repeated_turn_failure(const conversation::Timeline& timeline, const TimelineEntry& entry);
// True when the entry after `key` is such a repeated failure.
bool error_followed_by_turn_failure(const conversation::Timeline& timeline, std::string_view key);

// The diagnosis of the notice or turn end under `key`; none for other entries, an unknown
// key or no shown session.
std::optional<ErrorDiagnosis> collect_error_diagnosis(const EntryContext& ctx,
                                                      std::string_view key);
// The same from what it reads of the context: the copy button's click asks after the frame.
std::optional<ErrorDiagnosis> collect_error_diagnosis(const conversation::Timeline& timeline,
                                                      std::string_view session_key,
                                                      kestrov_ide_engine::api::EngineKind engine,
                                                      std::string_view key);
// What the notice says once the report is on the clipboard.
std::string error_report_copied_notice();
// The report copied for an administrator.
std::string error_report_text(const ErrorDiagnosis& diagnosis);

// The copy-the-report and Diagnose buttons under an error ("diag-copy-{}", "diag-{}").
toolkit::AnyElement render_error_actions(const TimelineEntry& entry, const EntryContext& ctx);

}  // namespace kestrov_ide::workspace::entries
