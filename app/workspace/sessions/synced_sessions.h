#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/json_text.h"

// The sessions the account keeps in sync across computers, as the core's command line lists
// them ("sync sessions --json"). Distinct from the session index files of app/sessions: this
// reads the CLI's answer, never a file of ours.
namespace kestrov_ide::workspace::sessions {

// One synced session. Each text is empty when its member is missing or not a text.
struct SyncedSession {
  std::string id;
  // With every run of white space reduced to one blank and none at either end.
  std::string title;
  std::string updated_at;
  std::string device;
  std::string project;

  bool operator==(const SyncedSession&) const = default;
};

// The next element from `at` on that has a non-empty text "id", read into a record; `at` is
// left past it. None, with `at` at `end`, when no such element is left.
std::optional<SyncedSession> read_synced_session(kestrov_kernel::Json::const_iterator& at,
                                                 kestrov_kernel::Json::const_iterator end);

// The records of a JSON array, in array order; elements without a usable id are skipped. Any
// value other than an array gives no records.
std::vector<SyncedSession> parse_session_list(const kestrov_kernel::Json& value);

// `text` with each run of Unicode white space made one blank and the ends trimmed; bytes that
// are not valid UTF-8 are kept as they are.
std::string collapse_white_space(std::string_view text);

}  // namespace kestrov_ide::workspace::sessions
