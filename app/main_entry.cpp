#include "app/main_entry.h"

#include "kernel/log.h"

namespace kestrov_ide {

int run_main(int /*argc*/, char** /*argv*/) {
  kestrov_kernel::log::init_from_env();
  kestrov_kernel::log::info("kestrov_ide", "KESTROV Ruderuz: the window comes with the start-up work");
  return 0;
}

}  // namespace kestrov_ide
