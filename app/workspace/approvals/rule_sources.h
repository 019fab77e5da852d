#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/result.h"

// rule_sources.json in the data folder: for each lasting approval rule the core keeps, the
// session it came from and when. The rules themselves are the core's; this file only lets the
// permissions page say where each one came from.
namespace kestrov_ide::workspace::approvals {

inline constexpr std::string_view RULE_SOURCES_FILE = "rule_sources.json";

struct RuleSource {
  // The title of the session the rule came from.
  std::string session;
  // Whole seconds since the Unix epoch.
  std::int64_t at = 0;

  bool operator==(const RuleSource&) const = default;
};

// Rule id ("prefix:…", "net:…") → where it came from.
using RuleSources = std::map<std::string, RuleSource>;

struct RuleSourcesError {
  std::string text;
};

// Whole seconds since the Unix epoch of `now`; 0 when the clock reads earlier.
std::int64_t rule_source_time(std::chrono::system_clock::time_point now);

// The file text: one object keyed by rule id, each value {"session": …, "at": …}, indented
// with two spaces.
std::string rule_sources_to_json(const RuleSources& sources);

// Reads what rule_sources_to_json writes; unknown members are ignored. Anything else (not
// JSON, not an object, a record without a text "session" or an integer "at") is an error.
kestrov_kernel::Result<RuleSources, RuleSourcesError> rule_sources_from_json(std::string_view text);

// The sources in `data_folder`; empty when the file is missing or cannot be read.
RuleSources load_rule_sources(const std::filesystem::path& data_folder);

// What record_rule_source left.
struct RuleSourcesUpdate {
  // The sources with the new record; what the file holds unless `error` is set.
  RuleSources sources;
  // Why the file was not written; it keeps its previous contents then.
  std::optional<RuleSourcesError> error;
};

// Reads the file, puts `source` under `rule_id` (replacing an older record) and writes the
// whole map back through a temporary file and a rename. A file that exists but cannot be read
// is first kept aside as "rule_sources.json.unreadable-<ms>"; when that fails, nothing is
// written. Blocking file I/O on the caller's thread (the file is small).
RuleSourcesUpdate record_rule_source(const std::filesystem::path& data_folder,
                                     const std::string& rule_id, RuleSource source);

}  // namespace kestrov_ide::workspace::approvals
