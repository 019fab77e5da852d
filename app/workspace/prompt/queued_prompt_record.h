#pragma once

#include <optional>
#include <string>

#include "app/workspace/prompt/send_queue.h"
#include "runtime/outbox.h"

// The stored form of a queued prompt: what the outbox row carries beside its shown text so
// that the prompt can be sent as it was queued after the program restarts.
namespace kestrov_ide::workspace::prompt {

// The prompt's text, command, engine and attachments as a JSON text.
std::string queued_prompt_payload(const QueuedPrompt& prompt);

// The prompt an outbox entry stored; none when its id is not "q-{number}". An entry without
// a readable payload (an older row) sends its shown text to the core.
std::optional<QueuedPrompt> queued_prompt_from_outbox(const kestrov_runtime::OutboxEntry& entry);

}  // namespace kestrov_ide::workspace::prompt
