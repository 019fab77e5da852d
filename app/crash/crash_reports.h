#pragma once

#include <filesystem>
#include <optional>

// Crash reports: when the program dies of an uncaught exception or a fatal signal
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT), a text file "crash-<time>-<pid>.log" is left
// in the "crashes" folder of the data folder, and the ten newest are kept. Everything the
// report needs is set up when the reports are installed, so writing one only uses calls that
// are safe in a signal handler.
namespace kestrov_ide::crash {

// The data folder's "crashes" folder; none without a data folder.
std::optional<std::filesystem::path> crash_reports_dir();

// Installs the terminate handler and the signal handlers (on an alternate stack, so a
// stack overflow is reported too). Each runs its report and then what was installed before
// it, so the usual message and ending of the process stay as they were. Once per process.
void install_panic_hook();

}  // namespace kestrov_ide::crash
