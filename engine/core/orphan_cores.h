#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Ending cores that an earlier run of the application left behind: a core outlives an
// application that died without stopping it and is re-parented to the init process.
namespace kestrov_ide_engine::core {

// One line of `ps -axo pid=,ppid=,command=`.
struct ProcessLine {
  std::uint32_t pid = 0;
  std::uint32_t ppid = 0;
  // The remaining fields joined with one blank each.
  std::string command;
  bool operator==(const ProcessLine&) const = default;
};

// None for a line with fewer than two fields or an id that is not an unsigned 32-bit decimal
// number (an optional leading "+" allowed).
std::optional<ProcessLine> parse_process_line(std::string_view line);

// True for the command line of a core started over standard streams: it holds "kestrov",
// "app-server" and "--listen stdio://".
bool is_stdio_core_command(std::string_view command);

// The ids of the listed processes whose parent is the init process, that are not `own_pid`,
// and that run a stdio core, in list order.
std::vector<std::uint32_t> find_orphaned_cores(std::string_view ps_output, std::uint32_t own_pid);

struct OrphanCleanup {
  // Found through the application's own PATH.
  std::string ps_program = "ps";
  // Between the polite signal and the forced one.
  std::chrono::milliseconds grace{150};
};

// Lists the processes with `ps`, sends each orphaned core TERM, waits the grace and then kills
// those that still run. Each process found is held through a process descriptor and checked
// again in /proc before anything is sent, and both signals go through the descriptor, so a
// process id that a listing names but that has since ended, or now belongs to another process,
// is never signalled. Blocking (it waits for `ps` and sleeps): run it on the blocking pool.
// Reports nothing.
void stop_orphaned_cores(const OrphanCleanup& cleanup = {});

}  // namespace kestrov_ide_engine::core
