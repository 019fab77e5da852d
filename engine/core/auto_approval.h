#pragma once

#include <optional>
#include <string>

#include "engine/api/engine_event.h"
#include "engine/records/session_mode.h"

namespace kestrov_ide_engine::core {

enum class AutoAnswer { Ask, Accept, AcceptForSession };

// What a session's mode lets the IDE answer without the user: nothing in ask and plan mode;
// in auto mode patches inside the thread's folder, file changes without a write root or inside
// the folder, and elicitations of the IDE's own servers; in full access everything but
// questions.
AutoAnswer automatic_answer(const api::ApprovalPayload& payload, records::SessionMode mode,
                            const std::optional<std::string>& thread_folder);

}  // namespace kestrov_ide_engine::core
