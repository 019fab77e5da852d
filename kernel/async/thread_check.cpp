#include "kernel/async/thread_check.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>

namespace kestrov_kernel {

void thread_check_failed(std::string_view what, const std::source_location& where) {
  char name[16] = "?";
  ::pthread_getname_np(::pthread_self(), name, sizeof name);
  std::fprintf(stderr, "kestrov: %.*s in %s (%s:%u), on thread \"%s\"\n",
               static_cast<int>(what.size()), what.data(), where.function_name(), where.file_name(),
               static_cast<unsigned>(where.line()), name);
  std::fflush(stderr);
  std::abort();
}

}  // namespace kestrov_kernel
