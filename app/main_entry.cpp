#include "app/main_entry.h"

#include "app/sessions/session_index.h"
#include "app/settings/state_load.h"
#include "app/settings/state_saver.h"
#include "engine/binary/login_shell_env.h"
#include "engine/net/proxy_settings.h"
#include "kernel/async/io_runtime.h"
#include "kernel/log.h"

namespace kestrov_ide {

int run_main(int /*argc*/, char** /*argv*/) {
  // The login shell's environment is captured on a thread of its own from the very start, so
  // the first child process normally finds it ready.
  kestrov_ide_engine::binary::spawn_user_env_thread();
  kestrov_kernel::log::init_from_env();
  // The state decides the UI language before anything is drawn.
  settings::PersistedUiState state = settings::load_state_at_start();
  kestrov_kernel::IoRuntime io;
  // The state and the session lists are written on the I/O runtime; leaving run_main writes
  // what is still pending.
  settings::StateSaver state_saver(io);
  settings::ProcessStateSaver process_state_saver(state_saver);
  sessions::SessionIndexWriter session_index_writer(io);
  sessions::ProcessSessionIndexWriter process_session_index_writer(session_index_writer);
  // The proxy is in place before any client goes on the network.
  kestrov_ide_engine::net::set_proxy_settings(kestrov_ide_engine::net::read_proxy_settings());
  kestrov_kernel::log::info("kestrov_ide", "state loaded: {} projects, {} accounts",
                            state.projects.size(), state.accounts.size());
  return 0;
}

}  // namespace kestrov_ide
