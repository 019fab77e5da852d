#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// Starting child processes from an argument vector (never through a shell string), with
// posix_spawn and a process file descriptor, so a child is always addressed as itself and
// never by a process id that may have been reused.
namespace kestrov_ide_engine::binary {

// An owned file descriptor, closed on destruction.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

enum class Stdio { Null, Pipe, Inherit };

// What to run: the program with its arguments, variables set on top of the application's own
// environment (a later setting of a name replaces the earlier one; nothing is removed), and
// the three standard streams.
struct ChildCommand {
  // A path, or a bare name looked up in the application's own PATH.
  std::filesystem::path program;
  std::vector<std::string> args;
  std::map<std::string, std::string> env;
  Stdio stdin_mode = Stdio::Null;
  Stdio stdout_mode = Stdio::Pipe;
  Stdio stderr_mode = Stdio::Null;
  // Puts the child into a process group of its own, so a kill on time-out reaches whatever
  // it started too.
  bool own_process_group = false;

  void set_env(std::string name, std::string value) { env[std::move(name)] = std::move(value); }
};

// How a child ended.
struct ExitStatus {
  bool signaled = false;
  // The exit code of a normal exit.
  int code = 0;
  // The signal that ended it.
  int signal = 0;
  bool core_dumped = false;

  // The exit code, or -1 for an end by a signal.
  int code_or_minus_one() const { return signaled ? -1 : code; }
  static ExitStatus exited(int code) { return {false, code, 0, false}; }
  static ExitStatus killed_by(int signal, bool core_dumped = false) {
    return {true, 0, signal, core_dumped};
  }
  bool operator==(const ExitStatus&) const = default;
};

// A started child: its id, its process file descriptor and the parent's ends of the piped
// streams. Nothing here kills or reaps it; the owner does.
struct SpawnedChild {
  pid_t pid = -1;
  UniqueFd pidfd;
  UniqueFd stdin_fd;
  UniqueFd stdout_fd;
  UniqueFd stderr_fd;
};

// The full environment of the child: the application's own with the command's settings on
// top, as "NAME=value" entries.
std::vector<std::string> child_environment_entries(const ChildCommand& command);

// Starts the command. The child's signal mask is cleared and its signal dispositions reset;
// it inherits no descriptor but its three standard streams. The parent's pipe ends are
// close-on-exec.
std::expected<SpawnedChild, std::error_code> spawn_child(const ChildCommand& command);

// Sends `signal` to the child its process file descriptor names, never to a reused id.
std::error_code send_signal(int pidfd, int signal);

// Non-blocking check of a child through its process file descriptor: its status once it has
// ended (the child is then reaped), none while it runs.
std::expected<std::optional<ExitStatus>, std::error_code> try_reap(int pidfd);

// Blocks until the child ends and reaps it.
std::expected<ExitStatus, std::error_code> reap_blocking(int pidfd);

// What a run to completion gave.
struct CapturedRun {
  ExitStatus status;
  std::string stdout_bytes;
  std::string stderr_bytes;
};

enum class RunError { SpawnFailed, WaitFailed, ReadFailed, TimedOut };

struct RunFailure {
  RunError kind;
  std::error_code error;
};

// Runs the command to its end, collecting the piped streams while it runs, under `limit`
// counted from the start. Past the limit the child (its process group, when it has one) is
// killed and reaped. After the exit, output still buffered in the pipes is read to its end,
// or until the limit when a process the child left behind holds them open.
std::expected<CapturedRun, RunFailure> run_to_completion(const ChildCommand& command,
                                                         std::chrono::milliseconds limit);

// Runs the command to its end with no limit: a child that never ends keeps the calling thread.
// Once the child has exited, the pipes are read to their ends, or for at most `after_exit`
// when a process the child left behind holds them open.
std::expected<CapturedRun, RunFailure> run_until_exit(const ChildCommand& command,
                                                      std::chrono::milliseconds after_exit);

}  // namespace kestrov_ide_engine::binary
