#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/api/engine_kind.h"

// What the start view of an empty session says, by engine and open folder.
namespace kestrov_ide::workspace::session_view {

// "This Computer" for the home folder, else the folder's last component, else the path.
std::string folder_display_name(const std::filesystem::path& folder);

struct StartViewTexts {
  std::string greeting;
  std::string line;
};
StartViewTexts start_view_texts(kestrov_ide_engine::api::EngineKind kind,
                                const std::optional<std::filesystem::path>& folder);

}  // namespace kestrov_ide::workspace::session_view
