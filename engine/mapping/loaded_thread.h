#pragma once

// Core threads as the engine's records: a resume answer as a loaded thread, a core turn as a
// stored turn of the timeline.

#include "engine/protocol/thread_responses.h"
#include "engine/records/thread_records.h"
#include "engine/timeline/turn_record.h"

namespace kestrov_ide_engine::mapping {

// The loaded thread of a resume answer (or one put together in its form): the answer's
// model replaces the thread's, and the turns are the page's (listed newest first), else the
// thread's own.
records::LoadedThread loaded_thread_from_resume(protocol::ThreadResumeResponse answer);

// A turn of the core as a stored turn of the timeline, every item mapped in order.
timeline::TurnRecord convert_turn(protocol::Turn turn);

}  // namespace kestrov_ide_engine::mapping
