#pragma once

// The params and answers of the requests that undo work: restoring a thread's files to
// their state before a turn, undoing that, and forking a thread before a turn. The
// answers are read leniently: a member that is missing or of another JSON kind takes
// its default, and reading never fails.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::protocol {

enum class RewindAction : std::uint8_t { Create = 0, Write = 1, Delete = 2 };

// The texts of a rewound file, when the request asked for them.
struct RewindContent {
  std::optional<std::string> before;
  std::optional<std::string> after;

  bool operator==(const RewindContent&) const = default;
};

// One file that the rewind touched.
struct RewindFile {
  std::string path;
  RewindAction action = RewindAction::Write;
  std::optional<RewindContent> content;

  bool operator==(const RewindFile&) const = default;
};

enum class RewindFailureReason : std::uint8_t {
  Other = 0,
  Exists = 1,
  Missing = 2,
  Unreadable = 3
};

// One file that the rewind could not restore.
struct RewindFailure {
  std::string path;
  RewindFailureReason reason = RewindFailureReason::Other;

  bool operator==(const RewindFailure&) const = default;
};

// The answer of thread/files/rewind.
struct RewindResult {
  std::vector<RewindFile> files;
  std::vector<RewindFailure> failed;
  std::optional<std::string> rewind_id;  // for undoing the rewind

  bool operator==(const RewindResult&) const = default;
};

// The answer of thread/files/unrewind.
struct UnrewindResult {
  std::vector<std::string> files;
  std::vector<std::string> changed;

  bool operator==(const UnrewindResult&) const = default;
};

// The params of thread/files/rewind: `threadId`, `beforeTurnId`, then `dryRun` and
// `includeContent`, each written as true only when set and left out otherwise.
kestrov_kernel::Json rewind_params(std::string_view thread_id, std::string_view before_turn_id,
                                   bool dry_run, bool include_content);
// The params of thread/files/unrewind: `threadId`, `rewindId`.
kestrov_kernel::Json unrewind_params(std::string_view thread_id, std::string_view rewind_id);
// The params of the thread/fork that rewinds a conversation: the copy ends before the turn.
kestrov_kernel::Json fork_before_turn_params(std::string_view thread_id,
                                             std::string_view before_turn_id);

// One element of a rewind answer's "files"; none when its action is not one of
// "create", "write" and "delete", and the element is left out.
std::optional<RewindFile> read_rewind_file(const kestrov_kernel::Json& element);
// One element of a rewind answer's "failed".
RewindFailure read_rewind_failure(const kestrov_kernel::Json& element);

RewindResult read_rewind_result(const kestrov_kernel::Json& answer);
UnrewindResult read_unrewind_result(const kestrov_kernel::Json& answer);
// The new thread's id: the fork answer's `thread`.`id` when it is a non-empty string.
std::optional<std::string> read_forked_thread_id(const kestrov_kernel::Json& answer);

}  // namespace kestrov_ide_engine::protocol
