#include "app/core_config.h"

#include "kernel/fs.h"
#include "kernel/log.h"
#include "kernel/paths.h"
#include "kernel/text.h"

namespace kestrov_ide {

kestrov_ide_engine::core::CoreOptions base_core_options(const settings::PersistedUiState& state) {
  auto options = kestrov_ide_engine::core::CoreOptions::defaults();
  if (!kestrov_kernel::trim_unicode(state.core_path).empty()) options.core_path = state.core_path;
  return options;
}

kestrov_ide_engine::core::CoreOptions ensure_account_folder(
    const kestrov_ide_engine::core::CoreOptions& base, std::string_view account) {
  auto options = base;
  // The state always names an account; an empty one would make "accounts" itself a home.
  if (account.empty()) return options;
  auto folder = kestrov_kernel::named_account_dir(account);
  if (!folder) return options;
  if (auto made = kestrov_kernel::create_dirs(*folder); !made) {
    kestrov_kernel::log::warn("kestrov_ide::accounts", "could not make the account folder {}: {}",
                              folder->string(), made.error().text);
  }
  options.extra_env.emplace_back("KESTROV_HOME", folder->string());
  return options;
}

}  // namespace kestrov_ide
