#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/kit/tone.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// How a run of a scheduled task reads: its state, the state's label and badge tone.
namespace kestrov_ide::workspace::builders {

enum class RunKind : std::uint8_t { Queued = 0, Running = 1, Done = 2, Failed = 3, Other = 4 };

// The kind of a status text, compared exactly: "Succeeded" is not "succeeded".
RunKind run_kind_of(std::string_view status);
// Queued and running are in progress (warning), done is success, failed is danger, any
// other run is neutral.
kit::Tone run_tone_of(RunKind kind);

// The state's label in the UI language; a skipped run adds the reason when it is one of
// the known ones: "Skipped (monthly cap reached)".
std::string task_run_status_text(RunKind kind, const std::optional<std::string>& skip_reason);

// The brand badge "Catch-up" of a run missed at its time, with a tooltip that says so;
// its id is "catch-up-{run id}".
toolkit::Div& catch_up_chip(std::string_view run_id, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::builders
