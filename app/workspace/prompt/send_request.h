#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/persisted_ui_state.h"
#include "app/workspace/session_state.h"
#include "engine/api/engine_kind.h"
#include "engine/records/turn_input.h"

namespace kestrov_ide_engine::api {
class Engine;
}

namespace kestrov_ide::workspace::prompt {

// The session of notes and local commands typed before any engine session existed; its
// prompts start a new session.
inline constexpr std::string_view LOCAL_CONTEXT_KEY = "__local_context__";

// Everything one send takes from the window into its background task.
struct SendRequest {
  // The tab that holds the session.
  std::uint64_t tab = 0;
  // The session to send to; none: a thread is started first and the session waits under
  // `marker` until then.
  std::optional<std::string> session_key;
  // The session's in-flight mark this send set; only this send's failure clears it.
  std::string marker;
  // What the engine gets, and what the conversation showed of it.
  std::vector<kestrov_ide_engine::records::TurnInputItem> message;
  std::string display_text;
  // The text as the composer held it: what a failed send gives back.
  std::string typed_text;
  std::optional<std::string> command;
  std::vector<ComposerAttachment> attachments;
  // The local entry of the prompt in an existing session.
  std::optional<std::string> local_entry;
  kestrov_ide_engine::api::EngineKind kind = kestrov_ide_engine::api::EngineKind::Core;
  std::optional<std::filesystem::path> folder;
  std::optional<std::string> model;
  std::optional<std::string> effort;
  bool fast = false;
  // The session this one carries on from another engine.
  std::optional<settings::Handover> handover;
  std::shared_ptr<kestrov_ide_engine::api::Engine> engine;
};

}  // namespace kestrov_ide::workspace::prompt
