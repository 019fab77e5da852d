#include "engine/binary/child_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

extern char** environ;

namespace kestrov_ide_engine::binary {

void UniqueFd::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

namespace {

std::error_code last_error() {
  return {errno, std::system_category()};
}

// Called through syscall(): the C library's header declares them without C linkage.
int open_pidfd(pid_t pid) {
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

// Frees a posix_spawn object on every way out.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Wires one standard stream; `parent_end` receives the parent's end of a pipe. Returns the
// child's end, which the parent closes after the spawn.
std::expected<UniqueFd, std::error_code> wire_stream(SpawnSetup& setup, Stdio mode, int target,
                                                     UniqueFd& parent_end) {
  if (mode == Stdio::Inherit) return UniqueFd();
  if (mode == Stdio::Null) {
    int flags = target == STDIN_FILENO ? O_RDONLY : O_WRONLY;
    int rc = posix_spawn_file_actions_addopen(&setup.actions, target, "/dev/null", flags, 0);
    if (rc != 0) return std::unexpected(std::error_code(rc, std::system_category()));
    return UniqueFd();
  }
  std::array<int, 2> fds{};
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) return std::unexpected(last_error());
  UniqueFd read_end(fds[0]), write_end(fds[1]);
  bool child_reads = target == STDIN_FILENO;
  UniqueFd child_end = child_reads ? std::move(read_end) : std::move(write_end);
  parent_end = child_reads ? std::move(write_end) : std::move(read_end);
  int rc = posix_spawn_file_actions_adddup2(&setup.actions, child_end.get(), target);
  if (rc != 0) return std::unexpected(std::error_code(rc, std::system_category()));
  return child_end;
}

std::optional<ExitStatus> decode(const siginfo_t& info) {
  if (info.si_pid == 0) return std::nullopt;
  switch (info.si_code) {
    case CLD_EXITED:
      return ExitStatus::exited(info.si_status);
    case CLD_DUMPED:
      return ExitStatus::killed_by(info.si_status, true);
    default:
      return ExitStatus::killed_by(info.si_status);
  }
}

std::expected<std::optional<ExitStatus>, std::error_code> wait_on(int pidfd, int options) {
  for (;;) {
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    if (::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd), &info,
                 WEXITED | options) == 0) {
      return decode(info);
    }
    if (errno != EINTR) return std::unexpected(last_error());
  }
}

}  // namespace

std::vector<std::string> child_environment_entries(const ChildCommand& command) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view text(*entry);
    std::string_view name = text.substr(0, text.find('='));
    if (command.env.contains(std::string(name))) continue;
    entries.emplace_back(text);
  }
  for (const auto& [name, value] : command.env) entries.push_back(name + "=" + value);
  return entries;
}

std::expected<SpawnedChild, std::error_code> spawn_child(const ChildCommand& command) {
  SpawnSetup setup;
  SpawnedChild child;
  auto in = wire_stream(setup, command.stdin_mode, STDIN_FILENO, child.stdin_fd);
  if (!in) return std::unexpected(in.error());
  auto out = wire_stream(setup, command.stdout_mode, STDOUT_FILENO, child.stdout_fd);
  if (!out) return std::unexpected(out.error());
  auto err = wire_stream(setup, command.stderr_mode, STDERR_FILENO, child.stderr_fd);
  if (!err) return std::unexpected(err.error());
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);

  // The application may block or ignore signals (SIGPIPE); a child starts clean.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (command.own_process_group) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&setup.attr, 0);
  }
  posix_spawnattr_setsigmask(&setup.attr, &none);
  posix_spawnattr_setsigdefault(&setup.attr, &all);
  posix_spawnattr_setflags(&setup.attr, flags);

  std::string program = command.program.string();
  std::vector<std::string> env_entries = child_environment_entries(command);
  std::vector<char*> argv;
  argv.push_back(program.data());
  std::vector<std::string> args = command.args;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& entry : env_entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  bool search = program.find('/') == std::string::npos;
  int rc = search ? posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(),
                                 envp.data())
                  : posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(),
                                envp.data());
  if (rc != 0) return std::unexpected(std::error_code(rc, std::system_category()));
  child.pid = pid;
  // The child is ours and not yet reaped, so its id cannot have been reused here.
  int pidfd = open_pidfd(pid);
  if (pidfd < 0) {
    auto error = last_error();
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return std::unexpected(error);
  }
  child.pidfd.reset(pidfd);
  return child;
}

std::error_code send_signal(int pidfd, int signal) {
  if (::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) == 0) return {};
  return last_error();
}

std::expected<std::optional<ExitStatus>, std::error_code> try_reap(int pidfd) {
  return wait_on(pidfd, WNOHANG);
}

std::expected<ExitStatus, std::error_code> reap_blocking(int pidfd) {
  auto status = wait_on(pidfd, 0);
  // A descriptor an event loop watched is non-blocking, and waiting on it gives EAGAIN while
  // the child still runs (a killed child takes a moment to end): wait until it has ended.
  while (!status && status.error() == std::errc::resource_unavailable_try_again) {
    pollfd ended{.fd = pidfd, .events = POLLIN, .revents = 0};
    if (::poll(&ended, 1, -1) < 0 && errno != EINTR) return std::unexpected(last_error());
    status = wait_on(pidfd, 0);
  }
  if (!status) return std::unexpected(status.error());
  if (!*status) return std::unexpected(std::make_error_code(std::errc::no_child_process));
  return **status;
}

namespace {

void kill_and_reap(const ChildCommand& command, const SpawnedChild& child) {
  // The group id is the child's own id, which stays ours until the child is reaped below.
  if (command.own_process_group) ::kill(-child.pid, SIGKILL);
  (void)send_signal(child.pidfd.get(), SIGKILL);
  (void)reap_blocking(child.pidfd.get());
}

// Reads what is available; the error of a failed read. Closes the descriptor at end of file.
std::error_code drain(UniqueFd& fd, std::string& sink) {
  std::array<char, 16384> buffer;
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n > 0) {
      sink.append(buffer.data(), static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) {
      fd.reset();
      return {};
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return {};
    return last_error();
  }
}

using Clock = std::chrono::steady_clock;

// The wait for poll() until `until`, none meaning for ever; clamped to poll's int range.
int poll_wait(std::optional<Clock::time_point> until, Clock::time_point now) {
  if (!until) return -1;
  auto wait = std::chrono::ceil<std::chrono::milliseconds>(*until - now).count();
  return static_cast<int>(std::clamp<std::int64_t>(wait, 0, std::numeric_limits<int>::max()));
}

// Runs the command, collecting its piped streams. `deadline` bounds the whole run (none: the
// child may run for ever); `after_exit` bounds the reading of what a process the child left
// behind keeps open once the child itself has ended (none: until the deadline).
std::expected<CapturedRun, RunFailure> capture_run(
    const ChildCommand& command, std::optional<Clock::time_point> deadline,
    std::optional<std::chrono::milliseconds> after_exit) {
  auto spawned = spawn_child(command);
  if (!spawned) return std::unexpected(RunFailure{RunError::SpawnFailed, spawned.error()});
  SpawnedChild& child = *spawned;
  child.stdin_fd.reset();
  for (UniqueFd* fd : {&child.stdout_fd, &child.stderr_fd}) {
    if (*fd) ::fcntl(fd->get(), F_SETFL, ::fcntl(fd->get(), F_GETFL) | O_NONBLOCK);
  }

  CapturedRun run;
  std::optional<ExitStatus> status;
  for (;;) {
    if (!status) {
      auto reaped = try_reap(child.pidfd.get());
      if (!reaped) {
        kill_and_reap(command, child);
        return std::unexpected(RunFailure{RunError::WaitFailed, reaped.error()});
      }
      status = *reaped;
      if (status && after_exit) {
        auto drained_by = Clock::now() + *after_exit;
        deadline = deadline ? std::min(*deadline, drained_by) : drained_by;
      }
    }
    if (status && !child.stdout_fd && !child.stderr_fd) break;
    auto now = Clock::now();
    if (deadline && now >= *deadline) {
      if (status) break;  // something the child left behind keeps the pipes open
      kill_and_reap(command, child);
      return std::unexpected(
          RunFailure{RunError::TimedOut, std::make_error_code(std::errc::timed_out)});
    }
    std::vector<pollfd> fds;
    if (!status) fds.push_back({child.pidfd.get(), POLLIN, 0});
    if (child.stdout_fd) fds.push_back({child.stdout_fd.get(), POLLIN, 0});
    if (child.stderr_fd) fds.push_back({child.stderr_fd.get(), POLLIN, 0});
    if (::poll(fds.data(), fds.size(), poll_wait(deadline, now)) < 0 && errno != EINTR) {
      auto error = last_error();
      if (!status) kill_and_reap(command, child);
      return std::unexpected(RunFailure{RunError::WaitFailed, error});
    }
    std::error_code error;
    if (child.stdout_fd) error = drain(child.stdout_fd, run.stdout_bytes);
    if (!error && child.stderr_fd) error = drain(child.stderr_fd, run.stderr_bytes);
    if (error) {
      if (!status) kill_and_reap(command, child);
      return std::unexpected(RunFailure{RunError::ReadFailed, error});
    }
  }
  run.status = *status;
  return run;
}

}  // namespace

std::expected<CapturedRun, RunFailure> run_to_completion(const ChildCommand& command,
                                                         std::chrono::milliseconds limit) {
  return capture_run(command, Clock::now() + limit, std::nullopt);
}

std::expected<CapturedRun, RunFailure> run_until_exit(const ChildCommand& command,
                                                      std::chrono::milliseconds after_exit) {
  return capture_run(command, std::nullopt, after_exit);
}

}  // namespace kestrov_ide_engine::binary
