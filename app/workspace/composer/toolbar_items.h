#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/session_modes.h"
#include "app/workspace/composer/toolbar_fit.h"
#include "app/workspace/desk/places.h"
#include "engine/api/engine_kind.h"

// Which labelled chips the composer's toolbar shows in this frame, collected for the fit.
namespace kestrov_ide::workspace::composer {

// What the toolbar shows, read from the Workspace once per frame.
struct ToolbarFacts {
  kestrov_ide_engine::api::EngineKind kind = kestrov_ide_engine::api::EngineKind::Core;
  bool remote_link = false;
  bool has_current_session = false;
  bool session_has_messages = false;
  std::size_t account_count = 0;
  std::string account_label;  // the active account's label; empty when it is not listed
  settings::SessionMode mode = settings::DEFAULT_SESSION_MODE;
  // Chat AI's tools row.
  std::uint32_t tools_enabled = 0;
  bool skills_chip_shown = false;
  std::uint32_t skills_selected = 0;
  bool realtime_shown = false;
  std::vector<std::string> pill_labels;  // the plugins' composer pills, in order
  // The new session's folder, place and engine.
  std::optional<std::string> folder_name;  // none without a project folder
  bool git_repository = false;
  desk::RunPlace place = desk::RunPlace::ThisFolder;
  bool both_cores = false;  // the core and the Roverar run together
  // The rest of the row.
  std::string model_label;
  std::optional<std::string> effort_label;
  std::uint32_t action_buttons = 1;
  bool gauge_shown = false;
};

// The labelled chips in toolbar order with their collapse levels, and the fixed width
// of the unlabelled parts (the paperclip, count badges, the engine chip's caret).
ComposerToolbarFit composer_toolbar_fit(const ToolbarFacts& facts);

}  // namespace kestrov_ide::workspace::composer
