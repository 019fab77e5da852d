#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings/persisted_ui_state.h"
#include "engine/api/engine_kind.h"

namespace kestrov_ide::workspace {

// The level of an effort word: "none" 0, "minimal" 1, "low" 2, "medium" 3, "high" 4,
// "xhigh" 5, "max" 6, compared byte for byte; none for any other word.
std::optional<std::uint8_t> parse_effort_level(std::string_view word);

struct ModelChoice {
  std::map<kestrov_ide_engine::api::EngineKind, std::string> models;
  std::map<kestrov_ide_engine::api::EngineKind, std::string> efforts;
};

// The model and effort each engine kind used last, as the persisted state remembers them.
// An effort is kept only with its model and only when it is a known word.
ModelChoice restore_model_choice(const settings::PersistedUiState& state);

}  // namespace kestrov_ide::workspace
