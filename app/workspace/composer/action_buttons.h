#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Which action button ends the composer's toolbar, and the hint line under the card.
namespace kestrov_ide::workspace::composer {

// What the composer holds: text that is not blank, an attachment or a picked slash command.
bool composer_has_content(std::string_view text, std::size_t attachments, bool command_picked);

// What the button group decides from.
struct ComposerButtonFacts {
  bool running = false;  // the current session has a turn in flight
  bool has_content = false;
  bool engine_ready = false;  // the composer's engine can take a prompt now
  bool stopped_turn = false;  // the timeline ends with a turn the user stopped
};

// Beside Stop (shown whenever a turn runs) at most one button: Add to queue while running,
// else Send, a disabled Send, or Continue after a stopped turn.
enum class ComposerButton : std::uint8_t { None, Queue, Send, SendDisabled, Continue };

ComposerButton composer_button(const ComposerButtonFacts& facts);

// The square buttons at the end of the row: Stop and Add to queue while a turn runs with
// something to queue, else one.
std::uint32_t composer_action_button_count(const ComposerButtonFacts& facts);

// The tooltip of a button, in the UI language; Stop has its own.
std::string_view composer_button_tooltip(ComposerButton button);
std::string_view stop_button_tooltip();

// The text Continue sends for a stopped turn.
std::string_view continue_stopped_turn_text();

// What the line under the card says.
enum class ComposerHint : std::uint8_t { Waiting, EnterWhileRunning, EnterToSend };

struct ComposerHintFacts {
  bool waiting = false;  // the session waits for a free slot among the running sessions
  bool running = false;
  bool has_messages = false;  // the session already holds a conversation
};

// None when an existing conversation sits idle.
std::optional<ComposerHint> composer_hint(const ComposerHintFacts& facts);
std::string composer_hint_text(ComposerHint hint);

}  // namespace kestrov_ide::workspace::composer
