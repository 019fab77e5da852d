#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/conversation/timeline.h"

namespace kestrov_ide::workspace {

// One session of the `sessions` map: its conversation and the request it waits for. The
// turn that runs is the timeline's own (`Timeline::running_turn`).
struct SessionState {
  // A fresh record: an empty timeline under `key`, nothing in flight.
  explicit SessionState(std::string key);

  std::string key;
  kestrov_ide_engine::conversation::Timeline timeline;
  // The key of the request now in flight; none while the session is free.
  std::optional<std::string> in_flight;
};

// A file added to the composer: the chip's text and the file it names.
struct ComposerAttachment {
  std::string label;
  std::filesystem::path path;

  bool operator==(const ComposerAttachment&) const = default;
};

}  // namespace kestrov_ide::workspace
