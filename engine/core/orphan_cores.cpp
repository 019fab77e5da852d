#include "engine/core/orphan_cores.h"

#include "engine/binary/child_command.h"
#include "engine/binary/utf8_lossy.h"
#include "engine/core/text_fields.h"
#include "kernel/log.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace kestrov_ide_engine::core {

namespace {

namespace log = kestrov_kernel::log;

constexpr std::string_view LOG_TARGET = "kestrov_ide_engine::core";

std::optional<std::uint32_t> parse_id(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  std::uint32_t id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

std::string read_whole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Whether the process with `pid` is, right now, a stdio core whose parent is init.
bool still_orphaned_core(std::uint32_t pid) {
  std::string proc = "/proc/" + std::to_string(pid);
  // The parent id follows the state, after the command name in parentheses.
  std::string stat = read_whole(proc + "/stat");
  std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(stat.substr(close + 1));
  std::string state;
  std::uint32_t ppid = 0;
  if (!(rest >> state >> ppid) || ppid != 1) return false;
  std::string command = read_whole(proc + "/cmdline");
  while (!command.empty() && command.back() == '\0') command.pop_back();
  for (char& c : command) {
    if (c == '\0') c = ' ';
  }
  return is_stdio_core_command(binary::utf8_lossy(command));
}

// A process held through its descriptor: once it has ended, the descriptor says so, and a
// signal through it can never reach a process that took over the id.
struct HeldProcess {
  std::uint32_t pid;
  binary::UniqueFd pidfd;

  bool ended() const {
    pollfd fd{pidfd.get(), POLLIN, 0};
    return ::poll(&fd, 1, 0) != 0;
  }
};

std::optional<HeldProcess> hold_if_orphaned_core(std::uint32_t pid) {
  binary::UniqueFd pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  if (!pidfd) return std::nullopt;
  // Checked after the descriptor is open: the listing may be older than the process now
  // behind the id.
  if (!still_orphaned_core(pid)) return std::nullopt;
  return HeldProcess{pid, std::move(pidfd)};
}

}  // namespace

std::optional<ProcessLine> parse_process_line(std::string_view line) {
  auto fields = split_fields(line);
  if (fields.size() < 2) return std::nullopt;
  auto pid = parse_id(fields[0]);
  auto ppid = parse_id(fields[1]);
  if (!pid || !ppid) return std::nullopt;
  ProcessLine parsed{*pid, *ppid, {}};
  for (std::size_t i = 2; i < fields.size(); ++i) {
    if (i > 2) parsed.command += ' ';
    parsed.command += fields[i];
  }
  return parsed;
}

bool is_stdio_core_command(std::string_view command) {
  return command.find("kestrov") != std::string_view::npos &&
         command.find("app-server") != std::string_view::npos &&
         command.find("--listen stdio://") != std::string_view::npos;
}

std::vector<std::uint32_t> find_orphaned_cores(std::string_view ps_output, std::uint32_t own_pid) {
  std::vector<std::uint32_t> orphans;
  std::string text = binary::utf8_lossy(ps_output);
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t feed = rest.find('\n');
    std::string_view line = rest.substr(0, feed);
    rest = feed == std::string_view::npos ? std::string_view() : rest.substr(feed + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    auto process = parse_process_line(line);
    if (!process || process->ppid != 1 || process->pid == own_pid) continue;
    if (is_stdio_core_command(process->command)) orphans.push_back(process->pid);
  }
  return orphans;
}

void stop_orphaned_cores(const OrphanCleanup& cleanup) {
  binary::ChildCommand ps;
  ps.program = cleanup.ps_program;
  ps.args = {"-axo", "pid=,ppid=,command="};
  ps.stdout_mode = binary::Stdio::Pipe;
  ps.stderr_mode = binary::Stdio::Pipe;
  auto listed = binary::run_to_completion(ps, std::chrono::seconds(10));
  if (!listed || listed->status != binary::ExitStatus::exited(0)) return;

  std::vector<HeldProcess> orphans;
  auto own_pid = static_cast<std::uint32_t>(::getpid());
  for (std::uint32_t pid : find_orphaned_cores(listed->stdout_bytes, own_pid)) {
    if (auto held = hold_if_orphaned_core(pid)) orphans.push_back(std::move(*held));
  }
  if (orphans.empty()) return;

  for (const auto& orphan : orphans) {
    log::info(LOG_TARGET, "stopping orphaned stdio core from an earlier session pid={}",
              orphan.pid);
    if (!orphan.ended()) (void)binary::send_signal(orphan.pidfd.get(), SIGTERM);
  }
  std::this_thread::sleep_for(cleanup.grace);
  for (const auto& orphan : orphans) {
    if (!orphan.ended()) (void)binary::send_signal(orphan.pidfd.get(), SIGKILL);
  }
}

}  // namespace kestrov_ide_engine::core
