#include "app/new_instance.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace kestrov_ide {

namespace {

SpawnError errno_error(const char* what, int error) {
  return {std::string(what) + ": " + std::strerror(error)};
}

// Reads the errno the program's child wrote before it gave up; 0 when the pipe closed
// empty, which it does when the program was executed.
int read_exec_error(int fd) {
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(fd, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

kestrov_kernel::Result<void, SpawnError> spawn_detached(const std::filesystem::path& program,
                                                        const std::vector<std::string>& args) {
  // Everything the children need is made before the fork: after it only calls that are safe
  // in a forked copy of a threaded process run.
  std::string path = program.string();
  std::vector<std::string> words = args;
  std::vector<char*> argv{path.data()};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The program's child reports a failed exec through this pipe; a successful exec closes
  // it, so the parent reads either an errno or nothing.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return std::unexpected(errno_error("pipe", errno));
  pid_t middle = ::fork();
  if (middle < 0) {
    const int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return std::unexpected(errno_error("fork", error));
  }
  if (middle == 0) {
    ::close(report[0]);
    ::setsid();
    pid_t program_pid = ::fork();
    if (program_pid == 0) {
      int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
      }
      // Every inherited descriptor goes but the report pipe, which closes itself on exec.
      const auto keep = static_cast<unsigned>(report[1]);
      if (keep > 3) ::syscall(SYS_close_range, 3U, keep - 1, 0U);
      ::syscall(SYS_close_range, keep + 1, ~0U, 0U);
      ::execv(path.c_str(), argv.data());
      const int error = errno;
      (void)!::write(report[1], &error, sizeof error);
      ::_exit(127);
    }
    if (program_pid < 0) {
      const int error = errno;
      (void)!::write(report[1], &error, sizeof error);
    }
    ::_exit(program_pid < 0 ? 1 : 0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  const int error = read_exec_error(report[0]);
  ::close(report[0]);
  if (error != 0) return std::unexpected(errno_error(path.c_str(), error));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::unexpected(SpawnError{path + ": the process could not be started"});
  return {};
}

kestrov_kernel::Result<std::filesystem::path, SpawnError> own_executable() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::unexpected(SpawnError{"/proc/self/exe: " + ec.message()});
  return self;
}

void spawn_new_instance() {
  auto self = own_executable();
  if (!self) return;
  (void)spawn_detached(*self);  // the menu action has nowhere to show a failure
}

kestrov_kernel::Result<void, SpawnError> spawn_instance_on(const std::filesystem::path& folder) {
  auto self = own_executable();
  if (!self) return std::unexpected(std::move(self.error()));
  return spawn_detached(*self, {folder.string()});
}

}  // namespace kestrov_ide
