#pragma once

#include <string_view>

#include "app/settings/persisted_ui_state.h"
#include "engine/core/core_options.h"

// How the local core is configured for this run and for the active account.
namespace kestrov_ide {

// The program's options with the user's core location (`core_path` when it is not blank;
// the untrimmed text is kept).
kestrov_ide_engine::core::CoreOptions base_core_options(const settings::PersistedUiState& state);

// The options for `account`: unchanged for "main"; for any other account its folder
// (accounts/<id> in the data folder) is made and becomes the core's KESTROV_HOME, also when
// making it failed (that is logged).
kestrov_ide_engine::core::CoreOptions ensure_account_folder(
    const kestrov_ide_engine::core::CoreOptions& base, std::string_view account);

}  // namespace kestrov_ide
