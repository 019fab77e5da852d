#include "app/workspace/git/run_git.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "engine/binary/child_command.h"
#include "engine/binary/utf8_lossy.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::git {
namespace {

namespace binary = kestrov_ide_engine::binary;

// Git waits for its hooks and helpers, so once it has exited only something it left running
// in the background (an ssh connection kept for reuse) can hold the pipes open; that is not
// waited for long.
constexpr std::chrono::milliseconds AFTER_EXIT{500};

std::string trimmed_text(std::string_view bytes) {
  return std::string(kestrov_kernel::trim_unicode(binary::utf8_lossy(bytes)));
}

}  // namespace

kestrov_kernel::Result<std::string, GitError> run_git(const std::filesystem::path& folder,
                                                      const std::vector<std::string>& args,
                                                      std::initializer_list<int> accepted) {
  binary::ChildCommand command;
  command.program = "git";
  command.args.reserve(args.size() + 2);
  command.args.push_back("-C");
  command.args.push_back(folder.string());
  command.args.insert(command.args.end(), args.begin(), args.end());
  command.set_env("GIT_TERMINAL_PROMPT", "0");
  command.set_env("GIT_OPTIONAL_LOCKS", "0");
  command.stdin_mode = binary::Stdio::Null;
  command.stdout_mode = binary::Stdio::Pipe;
  command.stderr_mode = binary::Stdio::Pipe;

  auto run = binary::run_until_exit(command, AFTER_EXIT);
  if (!run) {
    const auto& failure = run.error();
    if (failure.kind == binary::RunError::SpawnFailed &&
        failure.error == std::errc::no_such_file_or_directory) {
      return std::unexpected(GitError::not_installed());
    }
    return std::unexpected(GitError::failed(failure.error.message()));
  }
  int code = run->status.code_or_minus_one();
  if (std::ranges::find(accepted, code) != accepted.end()) {
    return binary::utf8_lossy(run->stdout_bytes);
  }
  std::string message = trimmed_text(run->stderr_bytes);
  if (message.empty()) message = trimmed_text(run->stdout_bytes);
  return std::unexpected(GitError::failed(std::move(message)));
}

}  // namespace kestrov_ide::workspace::git
