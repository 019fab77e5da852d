#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

#include "toolkit/async/clock.h"
#include "toolkit/forward.h"

// Which part of the composer takes a key before its text input sees it, and the double
// Escape that rewinds the conversation.
namespace kestrov_ide::workspace::composer {

// The parts that may take a key, asked in this order; each says whether it took the key.
// The mention popup comes before the slash popup, both before the picked command's chip,
// and the suggested prompt takes only a Tab nothing else wanted.
struct ComposerKeySteps {
  std::function<bool(int step)> move_mention;
  std::function<bool()> accept_mention;
  std::function<bool()> dismiss_mention;
  std::function<bool(int step)> move_slash;
  std::function<bool()> accept_slash;
  std::function<bool()> dismiss_slash;
  // Backspace or Escape: removes the chip when the composer holds no text at all.
  std::function<bool()> remove_chip;
  std::function<bool()> accept_suggestion;
};

// True when a step took the key; the key then goes no further. Keys held with Control, Alt
// or the platform key are never taken, nor Shift+Enter (a line break).
bool route_composer_key(const toolkit::Keystroke& keystroke, const ComposerKeySteps& steps);

// Two Escapes this close together on an empty composer rewind the conversation.
inline constexpr std::chrono::milliseconds DOUBLE_ESCAPE_WINDOW{800};

// Follows the keys that reached it (none the popups or the chip took). True when `key` is
// the second Escape of a quick pair on an empty composer; the pair is then forgotten.
// Any other key, or an Escape on a composer with text, forgets a first Escape.
bool completes_double_escape(std::optional<toolkit::Instant>& last_escape_at, std::string_view key,
                             bool composer_empty, toolkit::Instant now);

}  // namespace kestrov_ide::workspace::composer
