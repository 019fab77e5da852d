#include "app/new_instance.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace kestrov_ide {

bool spawn_detached(const std::filesystem::path& program) {
  // Everything the children need is made before the fork: after it only calls that are safe
  // in a forked copy of a threaded process run.
  std::string path = program.string();
  char* argv[] = {path.data(), nullptr};
  pid_t middle = ::fork();
  if (middle < 0) return false;
  if (middle == 0) {
    ::setsid();
    pid_t program_pid = ::fork();
    if (program_pid == 0) {
      int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
      }
      ::syscall(SYS_close_range, 3U, ~0U, 0U);
      ::execv(path.c_str(), argv);
      ::_exit(127);
    }
    ::_exit(program_pid < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void spawn_new_instance() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  (void)spawn_detached(self);
}

}  // namespace kestrov_ide
