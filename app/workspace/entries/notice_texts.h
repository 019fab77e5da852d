#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/kit/tone.h"
#include "engine/conversation/timeline.h"

// How a notice of the engine or the app reads in the conversation: its line, second line,
// icon and tone, and the texts of connection notices.
namespace kestrov_ide::workspace::entries {

struct NoticeLook {
  std::string text;
  std::optional<std::string> detail;
  std::string icon;  // a name of the icon set ("circle-x")
  kit::Tone tone = kit::Tone::Neutral;

  bool operator==(const NoticeLook&) const = default;
};

// The look of a notice of `level` (0 info, 1 warning, 2 error) from its text, detail,
// earlier versions and resolved flag.
NoticeLook notice_look(const kestrov_ide_engine::conversation::EntryBody::Notice& notice);

// The notice text as shown: "Reconnecting..." lines in the UI language, others trimmed.
std::string notice_display_text(std::string_view text);

// "Reconnected", or "Reconnected after {} tries" from two tries on.
std::string reconnected_notice(std::size_t tries);

// The HTTP status that follows "unexpected status" in an error text, if any.
std::optional<std::uint16_t> http_status_in_error(std::string_view text);

// True for a warning about missing model metadata, which is hidden while signed out.
bool is_model_metadata_warning(std::string_view text);

}  // namespace kestrov_ide::workspace::entries
