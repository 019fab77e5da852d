#pragma once

#include <optional>

#include "app/workspace/frame/engine_status_label.h"
#include "engine/api/core_status.h"
#include "engine/api/engine_kind.h"

// The rules the session page follows each frame, apart from drawing it.
namespace kestrov_ide::workspace::session_view {

// How the link to another computer this window drives stands.
struct RemoteTargetHealth {
  bool link_error = false;
  bool key_refused = false;
};

struct EngineReadyInputs {
  kestrov_ide_engine::api::EngineKind kind = kestrov_ide_engine::api::EngineKind::Core;
  bool chat_signed_in = false;
  // None while no core was ever asked for: it counts as stopped.
  std::optional<kestrov_ide_engine::api::CoreStatus> core;
  std::optional<RemoteTargetHealth> remote_target;
  bool harness_client = false;
  frame::HarnessStart harness = frame::HarnessStart::NotStarted;
};

// Whether the active engine can take a prompt now. A stopped core counts: sending
// starts it. A core that starts, restarts or failed does not.
bool engine_ready(const EngineReadyInputs& inputs);

// Whether the button that jumps to the newest message shows: only in a conversation more
// than 80 px taller than its view, while the view is more than 120 px above its end.
bool shows_jump_to_latest(float max_scroll_offset, float scroll_offset);

}  // namespace kestrov_ide::workspace::session_view
