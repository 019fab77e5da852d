#pragma once

#include <cstdint>
#include <string>

#include "app/kit/tone.h"
#include "engine/api/core_status.h"
#include "engine/api/engine_kind.h"

// The status bar's first item: how the active engine is doing, in a few words.
namespace kestrov_ide::workspace::frame {

// Where the Roverar engine is on its way to answering.
enum class HarnessStart : std::uint8_t { NotStarted, Starting, Ready, Failed };

// What the label is made from.
struct EngineStatusInputs {
  kestrov_ide_engine::api::EngineKind kind = kestrov_ide_engine::api::EngineKind::Core;
  kestrov_ide_engine::api::CoreStatus core;
  HarnessStart harness = HarnessStart::NotStarted;
  bool chat_checking = false;  // Chat AI's sign-in check is under way
  bool chat_signed_in = false;
  bool chat_browser_wait = false;  // waiting for the user to finish signing in in the browser
};

struct EngineStatusLabel {
  // The text shown: cut before its first ": ", so a long error stays in `detail`.
  std::string text;
  std::string detail;
  kit::Tone tone = kit::Tone::Neutral;
  bool busy = false;
  bool operator==(const EngineStatusLabel&) const = default;
};

EngineStatusLabel engine_status_label(const EngineStatusInputs& inputs);

}  // namespace kestrov_ide::workspace::frame
