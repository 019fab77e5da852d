#include "app/workspace/session_view/session_page_rules.h"

#include <variant>

#include "kernel/overloaded.h"

namespace kestrov_ide::workspace::session_view {

namespace {

using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineKind;

constexpr float JUMP_MIN_OVERFLOW = 80;
constexpr float JUMP_MIN_DISTANCE = 120;

bool core_takes_prompts(const std::optional<CoreStatus>& status) {
  if (!status) return true;
  return std::visit(kestrov_kernel::overloaded{
                        [](const CoreStatus::NotRunning&) { return true; },
                        [](const CoreStatus::Running&) { return true; },
                        [](const CoreStatus::Starting&) { return false; },
                        [](const CoreStatus::Restarting&) { return false; },
                        [](const CoreStatus::Failed&) { return false; },
                    },
                    status->value);
}

}  // namespace

bool engine_ready(const EngineReadyInputs& inputs) {
  switch (inputs.kind) {
    case EngineKind::Chat:
      return inputs.chat_signed_in;
    case EngineKind::Core:
      if (inputs.remote_target)
        return !inputs.remote_target->link_error && !inputs.remote_target->key_refused;
      return core_takes_prompts(inputs.core);
    case EngineKind::Harness:
      return inputs.harness_client && inputs.harness != frame::HarnessStart::Starting;
  }
  return false;
}

bool shows_jump_to_latest(float max_scroll_offset, float scroll_offset) {
  return max_scroll_offset > JUMP_MIN_OVERFLOW &&
         max_scroll_offset - scroll_offset > JUMP_MIN_DISTANCE;
}

}  // namespace kestrov_ide::workspace::session_view
