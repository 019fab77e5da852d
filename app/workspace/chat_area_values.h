#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the session page works out once a frame and hands to every section of the chat
// area under it: the sections read these rather than working them out again.
namespace kestrov_ide::workspace {

struct ChatAreaValues {
  // The display name of the active engine's current model; none when it has no model.
  std::optional<std::string> model_name;
  // The current session's key while the session map holds it; none without a session.
  std::optional<std::string> session_key;
  // Whether the active engine can take a prompt now.
  bool engine_ready = false;
  bool dark = false;
  // The current session runs a turn.
  bool running = false;
  // The composer holds text (not only white space), an attachment or a picked command.
  bool has_content = false;
  std::string composer_text;
};

// The widest the composer area grows: 52 px a reading-size step plus 48, the size clamped
// to 13..18; 828 px without a size.
float composer_width(std::optional<std::uint8_t> reading_size);
// The widest the start view grows: 52 px a reading-size step, the size clamped to 13..18;
// 780 px without a size.
float reading_width(std::optional<std::uint8_t> reading_size);

}  // namespace kestrov_ide::workspace
