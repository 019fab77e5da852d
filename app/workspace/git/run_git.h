#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/workspace/git/git_error.h"
#include "kernel/result.h"

// The one place that starts the git program. Every git operation goes through it.
namespace kestrov_ide::workspace::git {

// Runs git in `folder` (passed as "-C folder"; the child keeps our working folder) with
// `args`, each its own argument, never through a shell. Git never asks for credentials and
// takes no optional lock. Blocks until git has ended, with no time-out, so anything that may
// take long belongs on a background thread; calls on different threads do not interfere.
//
// An exit code in `accepted` gives the whole standard output, invalid UTF-8 replaced by
// U+FFFD and nothing trimmed. Any other code (a signal counts as -1) gives `Failed` with git's
// standard error trimmed, or its standard output when the error stream was empty.
kestrov_kernel::Result<std::string, GitError> run_git(const std::filesystem::path& folder,
                                                      const std::vector<std::string>& args,
                                                      std::initializer_list<int> accepted = {0});

}  // namespace kestrov_ide::workspace::git
