#include "app/crash/crash_reports.h"

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>

#include "app/crash/report_text.h"
#include "kernel/paths.h"

namespace kestrov_ide::crash {
namespace {

constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t KEPT_REPORTS = 10;
constexpr std::size_t MAX_FRAMES = 128;
constexpr std::size_t MAX_LISTED = 512;
constexpr std::size_t ALT_STACK_BYTES = 256 * 1024;

// Everything a report needs, made before any crash: a handler must not allocate.
struct Prepared {
  char folder[PATH_MAX] = {};  // empty: no data folder, no reports
  char main_name[16] = {};     // the main thread's name when the hook was installed
  long utc_offset_seconds = 0;
  ReportBuffer text;
  void* frames[MAX_FRAMES] = {};
  char listed[MAX_LISTED][64] = {};
  struct sigaction previous[std::size(FATAL_SIGNALS)] = {};
  std::terminate_handler previous_terminate = nullptr;
};

Prepared prepared;
std::atomic<bool> writing{false};
alignas(16) char alt_stack[ALT_STACK_BYTES];

// mkdir -p, one component at a time (mode 0777 before the umask).
bool make_folder(const char* folder) {
  char partial[PATH_MAX];
  std::size_t length = std::strlen(folder);
  for (std::size_t i = 1; i <= length; ++i) {
    if (i != length && folder[i] != '/') continue;
    std::memcpy(partial, folder, i);
    partial[i] = '\0';
    if (::mkdir(partial, 0777) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool is_report_name(const char* name) {
  std::string_view text(name);
  return text.starts_with("crash-") && text.ends_with(".log") && text.size() < 64;
}

// Keeps the ten newest reports (by name, which starts with the time) and leaves any other
// file alone. getdents64 and unlinkat are plain system calls, unlike opendir.
void remove_old_reports(const char* folder) {
  int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  std::size_t count = 0;
  alignas(8) char entries[8192];
  for (;;) {
    long got = ::syscall(SYS_getdents64, dir, entries, sizeof entries);
    if (got <= 0) break;
    for (long offset = 0; offset < got;) {
      auto* entry = reinterpret_cast<struct dirent64*>(entries + offset);
      offset += entry->d_reclen;
      if (count < MAX_LISTED && is_report_name(entry->d_name))
        std::strcpy(prepared.listed[count++], entry->d_name);
    }
  }
  // Insertion sort: few names, and no allocation.
  for (std::size_t i = 1; i < count; ++i) {
    for (std::size_t j = i; j > 0 && std::strcmp(prepared.listed[j - 1], prepared.listed[j]) > 0;
         --j) {
      char swap[64];
      std::strcpy(swap, prepared.listed[j]);
      std::strcpy(prepared.listed[j], prepared.listed[j - 1]);
      std::strcpy(prepared.listed[j - 1], swap);
    }
  }
  for (std::size_t i = 0; i + KEPT_REPORTS < count; ++i)
    (void)::unlinkat(dir, prepared.listed[i], 0);
  ::close(dir);
}

void thread_name(char (&name)[16]) {
  name[0] = '\0';
  (void)::prctl(PR_GET_NAME, name, 0, 0, 0);
  name[15] = '\0';
  // A thread that was never named carries the program's name, as the main thread does.
  if (std::strcmp(name, prepared.main_name) == 0) {
    bool main_thread = ::syscall(SYS_gettid) == ::getpid();
    std::strcpy(name, main_thread ? "main" : "unnamed");
  }
}

void write_report(std::string_view message) {
  if (writing.exchange(true)) return;
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char name[16];
  thread_name(name);
  ReportBuffer& text = prepared.text;
  text.clear();
  append_report_head(text, ReportFacts{.now = now,
                                       .utc_offset_seconds = prepared.utc_offset_seconds,
                                       .thread = name,
                                       .location = "unknown",
                                       .message = message});
  if (prepared.folder[0] != '\0' && make_folder(prepared.folder)) {
    char path[PATH_MAX];
    ReportBuffer file_name;
    append_file_name(file_name, now, prepared.utc_offset_seconds, ::getpid());
    std::size_t folder_length = std::strlen(prepared.folder);
    if (folder_length + 1 + file_name.size() < sizeof path) {
      std::memcpy(path, prepared.folder, folder_length);
      path[folder_length] = '/';
      std::memcpy(path + folder_length + 1, file_name.data(), file_name.size());
      path[folder_length + 1 + file_name.size()] = '\0';
      int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd >= 0) {
        write_fully(fd, text.view());
        int frames = ::backtrace(prepared.frames, MAX_FRAMES);
        ::backtrace_symbols_fd(prepared.frames, frames, fd);
        ::close(fd);
      }
      remove_old_reports(prepared.folder);
    }
  }
  writing.store(false);
}

// After a report every fatal signal goes back to what was there before, so the abort that
// ends an uncaught exception, or a previous handler's own abort, adds no second report.
void restore_previous_handlers() {
  for (std::size_t i = 0; i < std::size(FATAL_SIGNALS); ++i)
    ::sigaction(FATAL_SIGNALS[i], &prepared.previous[i], nullptr);
}

void on_fatal_signal(int signal, siginfo_t* info, void* /*context*/) {
  ReportBuffer message;
  append_signal_message(message, signal, info != nullptr ? info->si_addr : nullptr);
  write_report(message.view());
  // Raised again, the signal waits (blocked) until this handler returns and then meets the
  // previous behaviour; a fault raises itself again when the instruction is retried.
  restore_previous_handlers();
  ::raise(signal);
}

void on_terminate() {
  std::string message = "(no message)";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& error) {
      message = error.what();
    } catch (...) {
    }
  }
  write_report(message);
  restore_previous_handlers();
  if (prepared.previous_terminate != nullptr) prepared.previous_terminate();
  std::abort();
}

}  // namespace

std::optional<std::filesystem::path> crash_reports_dir() {
  auto data = kestrov_kernel::ide_data_dir();
  if (!data) return std::nullopt;
  return *data / "crashes";
}

void install_panic_hook() {
  if (auto folder = crash_reports_dir()) {
    // Relative data folders are pinned now: a crash may happen after a change of folder.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(*folder, ec);
    std::string text = (ec ? *folder : absolute).string();
    if (text.size() < sizeof prepared.folder)
      std::memcpy(prepared.folder, text.c_str(), text.size() + 1);
  }
  (void)::prctl(PR_GET_NAME, prepared.main_name, 0, 0, 0);
  std::time_t now = std::time(nullptr);
  struct tm local {};
  ::localtime_r(&now, &local);
  prepared.utc_offset_seconds = local.tm_gmtoff;
  // The first backtrace loads the unwinder, which allocates: do it now, not in a crash.
  (void)::backtrace(prepared.frames, MAX_FRAMES);

  stack_t stack{};
  stack.ss_sp = alt_stack;
  stack.ss_size = sizeof alt_stack;
  (void)::sigaltstack(&stack, nullptr);
  for (std::size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) {
    struct sigaction action {};
    action.sa_sigaction = on_fatal_signal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(FATAL_SIGNALS[i], &action, &prepared.previous[i]);
  }
  prepared.previous_terminate = std::set_terminate(on_terminate);
}

}  // namespace kestrov_ide::crash
